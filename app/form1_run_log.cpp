// The main window's entries in the run log (/LOG=): the start, the list, each form
// printed or not, the archive copies. Message boxes are logged by the message-box
// service's observer, the exit status by the program entry.
#include <windows.h>

#include <optional>
#include <utility>

#include "app/form1.h"
#include "app/run_log.h"
#include "app/run_log_path.h"
#include "framework/exceptions.h"
#include "framework/file_names.h"

namespace app {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

void TForm1::StartRunLog(const std::string& settingsFile) {
    const std::optional<std::string> argument = FindLogArgument(ProgramArguments());
    if (!argument) return;
    const std::string path = RunLogPath(*argument, framework::ExtractFilePath(settingsFile));
    if (path.empty()) return;
    RunLog& log = TheRunLog();
    log.SetNotice([this](const std::string& failedPath) { NotifyRunLogUnavailable(failedPath); });
    log.Open(path);
    log.Write(std::string("Start: ") + GetCommandLineA());
    LogMessageBoxes();
}

void TForm1::NotifyRunLogUnavailable(const std::string& path) {
    // Told in the status bar, beside what the window lists, for the rest of the run: a
    // message box would stop an unattended run.
    runLogNotice_ = "dziennik nie jest zapisywany: " + path;
    if (IsWindow(StatusBar1.Handle())) ShowListStatus();
}

// Runs at the end of every list refresh, also while an error unwinds it: never throws.
void TForm1::LogFormList() noexcept {
    if (!TheRunLog().Active()) return;
    try {
        const std::string line =
            "Katalog importu: " + GetImportDir() + "; formularzy na liście: " + std::to_string(listaForm.Count());
        if (line == lastLoggedList_) return;  // the list is read again on every activation
        lastLoggedList_ = line;
        TheRunLog().Write(line);
    } catch (...) {
    }
}

void TForm1::LogPrintResult(int index, bool printed) {
    if (!TheRunLog().Active()) return;
    importdata::TFormul* record = FormRecord(index);
    const std::string form = Quoted(index < listaForm.Count() ? listaForm.Items(index) : std::string()) +
                             " (symbol " + (record ? record->Values("symbol") : std::string()) + ", strony " +
                             std::to_string(SterFormZOV1.FromPage) + "-" + std::to_string(SterFormZOV1.ToPage) + ")";
    if (printed) {
        TheRunLog().Write("Wydrukowano: " + form);
        return;
    }
    printFailedEntry_ = index;
    TheRunLog().Write("Nie wydrukowano: " + form +
                      ": serwer formularzy nie wydrukował formularza albo wydruk anulowano");
}

void TForm1::LogEntriesLeft(const std::string& reason) {
    const int failed = std::exchange(printFailedEntry_, -1);
    if (!TheRunLog().Active()) return;
    for (int i = 0; i < listaForm.Count(); ++i) {
        if (!listaForm.Checked(i) || i == failed) continue;
        importdata::TFormul* record = FormRecord(i);
        TheRunLog().Write("Nie wydrukowano: " + Quoted(listaForm.Items(i)) + " (symbol " +
                          (record ? record->Values("symbol") : std::string()) + "): " + reason);
    }
}

std::string TForm1::CurrentErrorReason() {
    try {
        throw;
    } catch (const framework::EAbort&) {
        return "druk przerwany";
    } catch (const std::exception& error) {
        return std::string("druk przerwany błędem: ") + error.what();
    } catch (...) {
        return "druk przerwany nieznanym błędem";
    }
}

void TForm1::LogArchiveCopy(int index, const std::string& target) {
    if (target.empty()) return;
    importdata::TFormul* record = FormRecord(index);
    TheRunLog().Write("Zapisano zmiany formularza " + Quoted(listaForm.Items(index)) + " (" +
                      (record ? record->SectionName : std::string()) + ") w kopii archiwalnej: " + target);
}

}  // namespace app
