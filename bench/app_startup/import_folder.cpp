/*
 * Generates benchmark import files as text, writes each one and adds up the bytes written.
 */
#include "bench/app_startup/import_folder.h"

#include "tests/e2e/support/program_run.h"

namespace bench {

size_t WriteImportFolder(const std::string& folder, int files, int formsPerFile) {
    static const char* const kSymbols[] = {"PIT-11", "PIT-4R", "ZUS-RCA", "VAT-7", "PIT-8C"};
    size_t bytes = 0;
    for (int f = 0; f < files; ++f) {
        std::string text = "[Formularze]\r\nCount=" + std::to_string(formsPerFile) + "\r\n";
        for (int k = 1; k <= formsPerFile; ++k) {
            // n runs on across files, so every form in the folder has its own number, and the
            // symbol cycles through the five names.
            const int n = f * formsPerFile + k;
            text += "\r\n[form_" + std::to_string(k) + "]\r\n";
            text += "symbol=" + std::string(kSymbols[n % 5]) + "\r\n";
            text += "name=" + std::string(kSymbols[n % 5]) + " Łódź-Śródmieście, pracownik nr " + std::to_string(n) + "\r\n";
            // calc alternates between 1 and 0 as n goes up.
            text += "edit=1\r\ncalc=" + std::to_string(n % 2) + "\r\n";
            for (int p = 1; p <= 12; ++p)
                text += "P" + std::to_string(p) + "=" + std::to_string(n * 31 + p * 7) + ",00 zł żółć\r\n";
        }
        e2e::WriteBytes(folder + std::to_string(1000 + f) + ".dta", text);
        // text.size() counts bytes, so each non-ASCII letter adds as many bytes as its encoding
        // takes.
        bytes += text.size();
    }
    return bytes;
}

}  // namespace bench
