// Configuring the form controller for a list entry, the show command (the show button
// and a double click on an entry) and the saving of the edited values into the archive
// copy.
#include <windows.h>

#include "app/form1.h"
#include "app/shell_helpers.h"
#include "app/window_command.h"
#include "framework/exceptions.h"
#include "framework/files.h"
#include "importdata/archive_writer.h"

namespace app {

importdata::TFormul* TForm1::FormRecord(int index) {
    if (index < 0 || index >= listaForm.Count()) return nullptr;
    return dynamic_cast<importdata::TFormul*>(listaForm.Objects(index));
}

void TForm1::PrepareController(int index) {
    importdata::TFormul* record = FormRecord(index);
    if (!record) throw framework::Exception("Zła definicja formularza w pliku importowym");
    // Taken before the controller talks to the server: its waits dispatch messages.
    const std::string symbol = record->Values("symbol");
    const bool readOnly = record->Values("edit").empty() || NoEdit;
    const bool calculate = record->Values("calc") == "1";
    const std::string caption = listaForm.Items(index).substr(0, controller::kCaptionLength);
    framework::TStringList lines;
    lines.Assign(*record);

    SterFormZOV1.SetActive(false);
    // A server installed beside the program is preferred to the one named in win.ini.
    const std::string exeDir = GetExeDir();
    const bool serverHere = framework::FileExists(exeDir + "pageAlt.exe") || framework::FileExists(exeDir + "pagehost.exe");
    SterFormZOV1.SetSerwerPath(serverHere ? exeDir : std::string());
    SterFormZOV1.SetSymbol(symbol);
    SterFormZOV1.SetCaption(caption);
    SterFormZOV1.SetReadOnly(readOnly);
    SterFormZOV1.SetCalculate(calculate);
    SterFormZOV1.SetFields(&lines);
    SterFormZOV1.SetActive(true);
}

// A double click on an entry shows it, as the show button does.
void TForm1::listaFormDblClick() { btn_pokaz.Click(); }

void TForm1::btn_pokazClick() {
    WindowCommand command(*this, WindowCommand::kNew);
    if (!command.Entered()) return;
    const int current = listaForm.ItemIndex();
    if (current < 0) {
        ShowMessageBox("Proszę wpierw wskazać formularz", "Informacja", MB_ICONINFORMATION);
        return;
    }
    PrepareController(current);
    SterFormZOV1.ShowForm();
    SterFormZOV1.SetActive(false);
    SaveFormToArchive(current);
}

void TForm1::SaveFormToArchive(int index) {
    importdata::TFormul* record = FormRecord(index);
    if (!record) return;
    importdata::ArchiveSaveContext context;
    context.importDir = ImportDir;
    context.archiveDir = ArchiveDir;
    context.saveModified = SaveModified;
    context.ownerWindow = Handle();
    if (SterFormZOV1.Modified && SaveModified && !SterFormZOV1.ReadBackWhole()) {
        // Lines read back in part, or from a form that never received the record's data,
        // would replace the whole form in the archive copy: nothing is saved.
        ShowMessageBox("Nie udało się odczytać z serwera formularzy wszystkich danych formularza.\r\n"
                       "Zmiany nie zostały zapisane.",
                       "Błąd", MB_ICONERROR);
        return;
    }
    LogArchiveCopy(index, importdata::SaveFormToArchive(*record, SterFormZOV1.Fields(), SterFormZOV1.Modified, context));
}

}  // namespace app
