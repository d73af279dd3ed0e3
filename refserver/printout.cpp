/*
 * Writes each print job as a text file in the spool folder: a header built from the form's symbol
 * and identifier and the job's caption, page range and mode, a separator line, then the form's
 * field lines. The file name is a counter of at least four digits, an underscore and a sanitized
 * symbol. CREATE_NEW lets only the first free number win, so an earlier printout is never
 * overwritten.
 */
#include "refserver/printout.h"

#include <windows.h>

#include <cctype>
#include <cstdio>

#include "framework/win_handles.h"

namespace refserver {
namespace {

// Creates each prefix that ends at a backslash, and then the whole path. The scan starts at index
// 3 so a drive root such as "C:\" is skipped. Every failure is ignored, including a folder that
// already exists.
void CreateFolders(const std::string& folder) {
    for (size_t i = 3; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '\\') CreateDirectoryA(folder.substr(0, i).c_str(), nullptr);
    }
}

// Keeps letters, digits, '-' and '_' and turns any other byte into '_', so "A/1 b" becomes
// "A_1_b". Only an empty symbol gets the fixed name.
std::string SafeFileName(const std::string& symbol) {
    std::string name;
    for (unsigned char c : symbol) name += (std::isalnum(c) || c == '-' || c == '_') ? static_cast<char>(c) : '_';
    return name.empty() ? "formularz" : name;
}

}  // namespace

std::string WritePrintout(const std::string& spoolDir, const Form& form, const PrintJob& job) {
    CreateFolders(spoolDir);
    std::string text;
    text += "Formularz: " + form.symbol + "\r\n";
    text += "Identyfikator: " + form.identifier + "\r\n";
    text += "Tytuł: " + job.caption + "\r\n";
    text += "Strony: " + std::to_string(job.firstPage) + "-" + std::to_string(job.lastPage) + "\r\n";
    text += std::string("Tryb: ") + (job.throughDialog ? "z okna dialogowego" : "bezpośredni");
    // The silent and printer parts are written only when the job has a silent value.
    if (!job.silent.empty()) text += ", cichy " + job.silent + ", drukarka " + job.printerIndex;
    text += "\r\n--------------------------------\r\n";
    text += form.fields;
    const std::string base = SafeFileName(form.symbol);
    // Tries 0001_ and upward. A taken number moves on to the next; any other creation failure
    // gives up with an empty path.
    for (unsigned number = 1; number < 100000; ++number) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%04u_", number);
        std::string path = spoolDir + prefix + base + ".txt";
        framework::UniqueFile file(
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return {};
        }
        DWORD written;
        const BOOL ok = WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        // Closes the handle before returning: with share mode 0, no reader could open the file
        // until then.
        file.Reset();
        return ok ? path : std::string();
    }
    return {};
}

}  // namespace refserver
