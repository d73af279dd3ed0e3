// The form list: building it from the import files, the select toggle, the import and
// archive folders and the save-changes switch.
#include <windows.h>

#include "app/form1.h"
#include "app/start_options.h"
#include "app/status_texts.h"
#include "app/window_command.h"
#include "framework/application.h"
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
    btn_katalog.SetEnabled(true);
    btn_archiwum.SetEnabled(SaveModified);
    bc_Arch.SetEnabled(true);
    BitBtn1.SetEnabled(true);
}

void TForm1::SetPanelEnabled(bool enabled) {
    for (framework::TWinControl* control :
         std::initializer_list<framework::TWinControl*>{&btn_pokaz, &btn_drukuj, &btn_katalog, &btn_archiwum, &bc_Arch, &BitBtn1})
        control->SetEnabled(enabled);
}

void TForm1::CommandEnded() {
    if (!autoPrintDeferred_) return;
    autoPrintDeferred_ = false;
    PostMessageA(Handle(), WM_PRINTFORMS, 1, 0);
}

void TForm1::ShowListStatus() {
    const std::string listed = ListStatusText(listSource_, listaForm.Count(), CountChecked(false));
    ShowStatus(runLogNotice_.empty() ? listed : listed + " (" + runLogNotice_ + ")");
}

void TForm1::RefreshFormList() {
    // Declared first, so it ends last: after the window is usable again, also on errors.
    WindowCommand command(*this, WindowCommand::kJoin);
    struct StatusAfterwards {
        TForm1& form;
        bool completed = false;
        ~StatusAfterwards() {
            // A reading before the automatic print that did not complete makes that
            // print fail: it must not print a part of the list as if it were all.
            if (!completed && !form.autoPrintStarted_) form.startupRefreshFailed_ = true;
            form.ShowListStatus();
            form.LogFormList();
        }
    } status{*this};
    framework::BusyCursor busy;
    ListRepaintSuspended repaint(listaForm);

    FreeFormRecords();
    const std::string single = GetSingleFileName();
    const std::string dir = GetImportDir();
    listSource_ = dir + single;
    if (!single.empty()) {
        LoadImportFile(single);
        status.completed = true;
        return;
    }
    WIN32_FIND_DATAA found{};
    framework::UniqueFind search(FindFirstFileA((dir + "1*.dta").c_str(), &found));
    if (search) {
        do {
            LoadImportFile(found.cFileName);
        } while (FindNextFileA(search.Get(), &found));
    }
    status.completed = true;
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
    // Armed also when the reading fails: the automatic print then reports the failure,
    // and an unattended run (/ZPW) ends instead of leaving its caller waiting.
    struct ArmTimerAfterwards {
        framework::TTimer& timer;
        ~ArmTimerAfterwards() { timer.SetEnabled(true); }
    } arm{Timer1};
    keepUntilSecondReading_ = std::make_unique<ini::KeepReleasedDocuments>();
    RefreshFormList();
}

void TForm1::FormActivate() {
    // Ends after this activation's reading, or at once when there is none.
    const std::unique_ptr<ini::KeepReleasedDocuments> keep = std::move(keepUntilSecondReading_);
    if (CommandRunning()) return;
    // An unattended run whose first reading failed ends with that failure; a second
    // reading would only make it wait on the same locked file again.
    if (AutoPrint && CloseAfterPrint && startupRefreshFailed_ && !autoPrintStarted_) return;
    RefreshFormList();
}

void TForm1::FormDestroy() {
    RestoreCaller();
    FreeFormRecords();
    // SterFormZOV1 releases its form (once more, after the link's shutdown) when the
    // window's members are destroyed.
}

void TForm1::BitBtn1Click() {
    WindowCommand command(*this, WindowCommand::kNew);
    if (!command.Entered()) return;
    const int selected = CountSelected();
    const int checked = CountChecked(selected > 1);
    const bool check = checked < listaForm.Count() / 2;
    ListRepaintSuspended repaint(listaForm);
    for (int i = 0; i < listaForm.Count(); ++i)
        if (selected <= 1 || listaForm.Selected(i)) listaForm.SetChecked(i, check);
    ShowListStatus();
}

void TForm1::btn_katalogClick() {
    WindowCommand command(*this, WindowCommand::kNew);
    if (!command.Entered()) return;
    OpenDialog1.InitialDir = GetImportDir();
    if (!OpenDialog1.Execute()) return;
    ImportDir = framework::ExtractFilePath(OpenDialog1.FileName);
    if (placement::TMemIniFile* settings = Settings()) settings->WriteString(kSettingsSection, "katDTA", ImportDir);
    RefreshFormList();
}

void TForm1::btn_archiwumClick() {
    WindowCommand command(*this, WindowCommand::kNew);
    if (!command.Entered()) return;
    SelectDirectory1.InitialDir = ArchiveDir;
    if (!SelectDirectory1.Execute()) return;
    ArchiveDir = NormalizeDirPath(SelectDirectory1.Directory);
    if (placement::TMemIniFile* settings = Settings()) settings->WriteString(kSettingsSection, "katArch", ArchiveDir);
}

void TForm1::bc_ArchClick() {
    WindowCommand command(*this, WindowCommand::kNew);
    if (!command.Entered()) return;
    SaveModified = bc_Arch.Checked();
    btn_archiwum.SetEnabled(SaveModified);
    if (placement::TMemIniFile* settings = Settings()) settings->WriteBool(kSettingsSection, "SaveModified", SaveModified);
}

}  // namespace app
