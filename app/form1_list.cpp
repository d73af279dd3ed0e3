// The form list: building it from the import files, the select toggle, the import and
// archive folders and the save-changes switch.
#include <windows.h>

#include "app/form1.h"
#include "app/start_options.h"
#include "framework/file_names.h"
#include "framework/screen.h"
#include "framework/win_handles.h"
#include "importdata/import_file.h"

namespace app {
namespace {

// Repainting of the list suspended for a scope.
class ListRepaintSuspended {
public:
    explicit ListRepaintSuspended(framework::TCheckListBox& list) : list_(list) { list_.BeginUpdate(); }
    ~ListRepaintSuspended() { list_.EndUpdate(); }
    ListRepaintSuspended(const ListRepaintSuspended&) = delete;
    ListRepaintSuspended& operator=(const ListRepaintSuspended&) = delete;
private:
    framework::TCheckListBox& list_;
};

}  // namespace

void TForm1::UpdateCommandButtons() {
    const bool any = listaForm.Count() > 0;
    btn_pokaz.SetEnabled(any);
    btn_drukuj.SetEnabled(any);
}

void TForm1::RefreshFormList() {
    // Declared first, so it runs last: after the window is usable again, also on errors.
    struct ButtonsAfterwards {
        TForm1& form;
        ~ButtonsAfterwards() {
            form.UpdateCommandButtons();
            form.LogFormList();
        }
    } buttons{*this};
    framework::DisabledWindow disabled(Handle());
    framework::BusyCursor busy;
    ListRepaintSuspended repaint(listaForm);

    FreeFormRecords();
    const std::string single = GetSingleFileName();
    if (!single.empty()) {
        LoadImportFile(single);
        return;
    }
    WIN32_FIND_DATAA found{};
    framework::UniqueFind search(FindFirstFileA((GetImportDir() + "1*.dta").c_str(), &found));
    if (!search) return;
    do {
        LoadImportFile(found.cFileName);
    } while (FindNextFileA(search.Get(), &found));
}

void TForm1::LoadImportFile(const std::string& fileName) {
    importdata::LoadImportFile(GetImportDir(), fileName,
                               [this](std::string caption, std::unique_ptr<importdata::TFormul> record) {
                                   listaForm.AddItem(caption, std::move(record), true);
                               });
}

void TForm1::FreeFormRecords() {
    for (int i = 0; i < listaForm.Count(); ++i) listaForm.FreeObject(i);
    listaForm.Clear();
}

int TForm1::CountChecked(bool onlySelected) {
    int count = 0;
    for (int i = 0; i < listaForm.Count(); ++i)
        if (listaForm.Checked(i) && (!onlySelected || listaForm.Selected(i))) ++count;
    return count;
}

int TForm1::CountSelected() { return listaForm.SelCount(); }

void TForm1::FormShow() {
    RefreshFormList();
    Timer1.SetEnabled(true);
}

void TForm1::FormActivate() { RefreshFormList(); }

void TForm1::FormDestroy() {
    RestoreCaller();
    FreeFormRecords();
    // SterFormZOV1 releases its form (once more, after the link's shutdown) when the
    // window's members are destroyed.
}

void TForm1::BitBtn1Click() {
    const int selected = CountSelected();
    const int checked = CountChecked(selected > 1);
    const bool check = checked < listaForm.Count() / 2;
    ListRepaintSuspended repaint(listaForm);
    for (int i = 0; i < listaForm.Count(); ++i)
        if (selected <= 1 || listaForm.Selected(i)) listaForm.SetChecked(i, check);
}

void TForm1::btn_katalogClick() {
    OpenDialog1.InitialDir = GetImportDir();
    if (!OpenDialog1.Execute()) return;
    ImportDir = framework::ExtractFilePath(OpenDialog1.FileName);
    if (placement::TMemIniFile* settings = Settings()) settings->WriteString(kSettingsSection, "katDTA", ImportDir);
    RefreshFormList();
}

void TForm1::btn_archiwumClick() {
    SelectDirectory1.InitialDir.clear();
    if (!SelectDirectory1.Execute()) return;
    ArchiveDir = NormalizeDirPath(SelectDirectory1.Directory);
    if (placement::TMemIniFile* settings = Settings()) settings->WriteString(kSettingsSection, "katArch", ArchiveDir);
}

void TForm1::bc_ArchClick() {
    SaveModified = bc_Arch.Checked();
    btn_archiwum.SetEnabled(SaveModified);
    if (placement::TMemIniFile* settings = Settings()) settings->WriteBool(kSettingsSection, "SaveModified", SaveModified);
}

}  // namespace app
