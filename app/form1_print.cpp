// The print command (the checked forms in groups of equal symbol, or the current one)
// and the automatic print of an unattended start.
#include <windows.h>

#include "app/form1.h"
#include "app/print_pages.h"
#include "app/print_progress.h"
#include "app/shell_helpers.h"
#include "app/window_command.h"
#include "framework/application.h"
#include "framework/screen.h"

namespace app {
namespace {

constexpr size_t kGroupSymbolLength = 50;

}  // namespace

void TForm1::btn_drukujClick() { PrintForms(); }

void TForm1::PrintForms() {
    WindowCommand command(*this, WindowCommand::kNew);
    if (!command.Entered()) return;
    printOutcome_ = PrintOutcome::LeftUnprinted;  // until the command has run to its end
    try {
        printOutcome_ = PrintCommand();
        if (printOutcome_ == PrintOutcome::LeftUnprinted) LogEntriesLeft("druk zakończony wcześniej, po nieudanym wydruku");
    } catch (...) {
        LogEntriesLeft(CurrentErrorReason());
        if (!CloseAfterPrint) throw;
        // Unattended: the error is told, then the window closes as asked, so that the
        // calling program is not left waiting for a window nobody will close.
        framework::Application().HandleException();
    }
    if (CloseAfterPrint) Close();
}

PrintOutcome TForm1::PrintCommand() {
    const int checked = CountChecked(false);
    const int current = listaForm.ItemIndex();
    if (current < 0 && checked == 0) {
        ShowMessageBox("Proszę wpierw wskazać formularz", "Informacja", MB_ICONINFORMATION);
        return listaForm.Count() == 0 ? PrintOutcome::NothingToPrint : PrintOutcome::Completed;
    }
    if (listaForm.Count() == 0) {
        ShowMessageBox("Brak danych do wydruku.", "Informacja", MB_ICONINFORMATION);
        return PrintOutcome::NothingToPrint;
    }
    PrintProgress progress(Handle(), listaForm, StatusBar1, checked > 0 ? checked : 1);
    if (checked > 0) return PrintCheckedGroups(progress);

    // Nothing checked: the current entry, through the print dialog; its check mark stays.
    progress.FormStarting(current);
    {
        framework::BusyCursor busy;
        PrepareController(current);
    }
    const bool printed = SterFormZOV1.PrintWithDialog();
    progress.FormPrinted(current, printed);
    LogPrintResult(current, printed);
    SterFormZOV1.SetActive(false);
    return printed ? PrintOutcome::Completed : PrintOutcome::LeftUnprinted;
}

// Each pass prints one group: the first checked entry decides the symbol and goes
// through the print dialog (or prints quietly), the later checked entries of the same
// symbol follow without a dialog; entries of other symbols wait for a later pass. The
// first print that fails or is cancelled ends the command.
PrintOutcome TForm1::PrintCheckedGroups(PrintProgress& progress) {
    bool ok = true;
    while (ok && CountChecked(false) > 0) {
        std::string group;
        bool printedAny = false;
        const int count = listaForm.Count();
        for (int i = 0; i < count && ok; ++i) {
            if (i >= listaForm.Count() || !listaForm.Checked(i)) continue;
            importdata::TFormul* record = FormRecord(i);
            if (!record) continue;
            const std::string symbol = record->Values("symbol");
            if (!group.empty() && symbol != group) continue;  // printed in a later pass
            progress.FormStarting(i);
            if (group.empty()) {
                const std::string pages = record->Values("odStrony");
                const bool quiet = QuietPrintAll || record->Values("cichyDruk") == "1";
                PrepareController(i);
                group = symbol.substr(0, kGroupSymbolLength);
                SetGroupPages(pages, quiet, SterFormZOV1.FromPage, SterFormZOV1.ToPage);
                ok = quiet ? SterFormZOV1.PrintDirect() : SterFormZOV1.PrintWithDialog();
            } else {
                PrepareController(i);
                ok = SterFormZOV1.PrintDirect();
            }
            // Every form's print ends here, printed or not.
            progress.FormPrinted(i, ok);
            LogPrintResult(i, ok);
            if (ok && i < listaForm.Count()) {
                listaForm.SetChecked(i, false);
                listaForm.Repaint();
                printedAny = true;
            }
        }
        // Checked entries without a record can never be printed: stop rather than loop.
        if (!printedAny) break;
    }
    return ok && CountChecked(false) == 0 ? PrintOutcome::Completed : PrintOutcome::LeftUnprinted;
}

void TForm1::Timer1Timer() {
    Timer1.SetEnabled(false);
    if (AutoPrint) PostMessageA(Handle(), WM_PRINTFORMS, 1, 0);
}

// The automatic print starts only after the readings of the list at start-up: a request
// arriving while one still runs (its locked-file question runs a message loop) waits
// for its end. When a reading did not complete, the automatic print prints nothing and
// fails, so that an unattended run tells its caller the truth.
void TForm1::WmPrintForms(WPARAM wParam, LPARAM) {
    if (wParam != 1) return;
    if (CommandRunning()) {
        autoPrintDeferred_ = true;
        return;
    }
    const bool automatic = AutoPrint && !autoPrintStarted_;
    autoPrintStarted_ = true;
    if (automatic && startupRefreshFailed_) {
        printOutcome_ = PrintOutcome::LeftUnprinted;
        if (CloseAfterPrint) Close();
        return;
    }
    PrintForms();
}

}  // namespace app
