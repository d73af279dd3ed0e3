// The print command (the checked forms in groups of equal symbol, or the current one)
// and the automatic print of an unattended start.
#include <windows.h>

#include "app/command_section.h"
#include "app/form1.h"
#include "app/print_pages.h"
#include "app/shell_helpers.h"
#include "framework/application.h"
#include "framework/screen.h"

namespace app {
namespace {

constexpr size_t kGroupSymbolLength = 50;

}  // namespace

void TForm1::listaFormDblClick() { btn_pokaz.Click(); }

void TForm1::btn_drukujClick() { PrintForms(); }

void TForm1::PrintForms() {
    CommandSection command(commandRunning_);
    if (!command.Entered()) return;
    printLeftEntries_ = true;  // until the command has run to its end
    try {
        printLeftEntries_ = !PrintCommand();
        if (printLeftEntries_) LogEntriesLeft("druk zakończony wcześniej, po nieudanym wydruku");
    } catch (...) {
        LogEntriesLeft(CurrentErrorReason());
        if (!CloseAfterPrint) throw;
        // Unattended: the error is told, then the window closes as asked, so that the
        // calling program is not left waiting for a window nobody will close.
        framework::Application().HandleException();
    }
    if (CloseAfterPrint) Close();
}

bool TForm1::PrintCommand() {
    const int checked = CountChecked(false);
    const int current = listaForm.ItemIndex();
    if (current < 0 && checked == 0) {
        ShowMessageBox("Proszę wpierw wskazać formularz", "Informacja", MB_ICONINFORMATION);
        return true;
    }
    if (listaForm.Count() == 0) {
        ShowMessageBox("Brak danych do wydruku.", "Informacja", MB_ICONINFORMATION);
        return true;
    }
    if (checked > 0) return PrintCheckedGroups();

    // Nothing checked: the current entry, through the print dialog; its check mark stays.
    {
        framework::BusyCursor busy;
        PrepareController(current);
    }
    const bool printed = SterFormZOV1.PrintWithDialog();
    LogPrintResult(current, printed);
    SterFormZOV1.SetActive(false);
    return printed;
}

// Each pass prints one group: the first checked entry decides the symbol and goes
// through the print dialog (or prints quietly), the later checked entries of the same
// symbol follow without a dialog; entries of other symbols wait for a later pass. The
// first print that fails or is cancelled ends the command.
bool TForm1::PrintCheckedGroups() {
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
            if (group.empty()) {
                const std::string pages = record->Values("odStrony");
                const bool quiet = QuietPrintAll || record->Values("cichyDruk") == "1";
                PrepareController(i);
                group = symbol.substr(0, kGroupSymbolLength);
                SetGroupPages(pages, quiet, SterFormZOV1.FromPage, SterFormZOV1.ToPage);
                ok = quiet ? SterFormZOV1.PrintDirect() : SterFormZOV1.PrintWithDialog();
            } else if (symbol == group) {
                PrepareController(i);
                ok = SterFormZOV1.PrintDirect();
            } else {
                continue;
            }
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
    return ok && CountChecked(false) == 0;
}

void TForm1::Timer1Timer() {
    Timer1.SetEnabled(false);
    if (AutoPrint) PostMessageA(Handle(), WM_PRINTFORMS, 1, 0);
}

void TForm1::WmPrintForms(WPARAM wParam, LPARAM) {
    if (wParam == 1) PrintForms();
}

}  // namespace app
