#pragma once
// The program's only window: the list of the forms found in the import files, with
// the commands on them. Its parts:
//   form1.cpp          the components, their layout and events, the status bar;
//   form1_startup.cpp  start-up: settings, command line, import and archive folders;
//   form1_list.cpp     the list, the select toggle, the folder buttons, the archive switch;
//   form1_show.cpp     the show command (button and double click), the archive copy;
//   form1_print.cpp    the print command and the unattended print;
//   form1_run_log.cpp  the window's entries in the run log (/LOG=).
// Beside them: one command at a time (window_command.h), the print's progress
// (print_progress.h), settings notices (settings_notice.h), the run log (run_log.h),
// and the window-free rules (start_options.h, print_pages.h, status_texts.h).
#include <windows.h>

#include <memory>
#include <string>

#include "controller/ster_form_zov.h"
#include "framework/bit_btn.h"
#include "framework/check_box.h"
#include "framework/form.h"
#include "framework/open_dialog.h"
#include "framework/panel.h"
#include "framework/status_bar.h"
#include "framework/timer.h"
#include "importdata/formul.h"
#include "ini/registry.h"
#include "placement/form_placement.h"
#include "placement/mem_ini_file.h"
#include "placement/rx_check_list_box.h"

namespace app {

constexpr char kProgramTitle[] = "Druk formularzy z \"importu\"";
constexpr char kSettingsFileName[] = "mirovalt.ini";
constexpr char kSettingsSection[] = "param";
constexpr UINT WM_PRINTFORMS = WM_USER + 1;  // wParam 1: run the print command

// How the last print command ended; the process's exit status.
enum class PrintOutcome {
    Completed = 0,       // every checked form printed (or no print command ran)
    LeftUnprinted = 1,   // a print failed or was cancelled, an error ended it, or the
                         // list it should have printed could not be read completely
    NothingToPrint = 2,  // the list had no entries
};

class WindowCommand;
class PrintProgress;

class TForm1 : public framework::TForm {
public:
    TForm1();
    ~TForm1() override;

    // Components, in the order of the window's tab order.
    placement::TRxCheckListBox listaForm;
    framework::TPanel Panel1;
    framework::TBitBtn btn_pokaz;
    framework::TBitBtn btn_drukuj;
    framework::TBitBtn btn_katalog;
    framework::TBitBtn btn_archiwum;
    framework::TCheckBox bc_Arch;
    framework::TBitBtn BitBtn1;
    framework::TStatusBar StatusBar1;
    placement::TFormPlacement FormPlacement1;
    framework::TTimer Timer1;
    framework::TOpenDialog OpenDialog1;
    framework::TSelectDirectory SelectDirectory1;
    // Stored settings: Identyfikator "_FORMUL3.DCL", Calculate false.
    controller::TSterFormZOV SterFormZOV1;

    // State settled at start-up and changed by the commands.
    std::string ImportDir;
    std::string ArchiveDir;
    std::string IniDir;
    bool SingleFile = false;
    bool AutoPrint = false;
    bool CloseAfterPrint = false;
    bool SaveModified = false;
    bool NoEdit = false;
    bool QuietPrintAll = false;
    std::string ReturnTitle;

    // Start-up.
    void FormCreate();
    std::string GetSettingsFileName();
    std::string GetImportDir();
    std::string GetArchiveDir();
    std::string GetSingleFileName();
    void RestoreCaller();

    // The list.
    void RefreshFormList();
    void FreeFormRecords();
    int CountChecked(bool onlySelected);
    int CountSelected();
    void LoadImportFile(const std::string& fileName);
    void FormShow();
    void FormActivate();
    void FormDestroy();
    void BitBtn1Click();
    void btn_katalogClick();
    void btn_archiwumClick();
    void bc_ArchClick();

    // Show and print.
    importdata::TFormul* FormRecord(int index);  // none for a missing entry or record
    void PrepareController(int index);
    void SaveFormToArchive(int index);
    void btn_pokazClick();
    void btn_drukujClick();
    void listaFormDblClick();
    void Timer1Timer();
    void WmPrintForms(WPARAM wParam, LPARAM lParam);
    void PrintForms();
    // The process's exit status (see PrintOutcome).
    int ExitCode() const { return static_cast<int>(printOutcome_); }

    // The status bar's text (what the window lists, or what it is doing).
    void ShowStatus(const std::string& text);
    // True while a command of the window runs (see app/window_command.h).
    bool CommandRunning() const { return commandDepth_ > 0; }

    // The run log of /LOG= (form1_run_log.cpp).
    void StartRunLog(const std::string& settingsFile);
    void NotifyRunLogUnavailable(const std::string& path);
    void LogFormList() noexcept;
    void LogPrintResult(int index, bool printed);
    // The entries still checked after a print command, each with the reason.
    void LogEntriesLeft(const std::string& reason);
    // Inside a catch block: the reason to log for the error being handled.
    static std::string CurrentErrorReason();
    void LogArchiveCopy(int index, const std::string& target);

    // The settings document of ApplIni; none when the placement has no INI storage.
    placement::TMemIniFile* Settings();

private:
    friend class WindowCommand;
    // The panel's controls as the list and the settings allow (all off during a command).
    void UpdateCommandButtons();
    void SetPanelEnabled(bool enabled);
    void CommandEnded();
    void ShowListStatus();
    // The print command without the closing.
    PrintOutcome PrintCommand();
    PrintOutcome PrintCheckedGroups(PrintProgress& progress);

    PrintOutcome printOutcome_ = PrintOutcome::Completed;
    int commandDepth_ = 0;
    void* previousBoxOwner_ = nullptr;
    std::string listSource_;             // the import folder, or the one file, last read
    bool autoPrintStarted_ = false;      // the automatic print has run (or was dropped)
    bool autoPrintDeferred_ = false;     // it arrived while a command ran: run it after
    bool startupRefreshFailed_ = false;  // a reading of the list before the automatic
                                         // print failed or was cancelled
    std::string lastLoggedList_;
    int printFailedEntry_ = -1;  // logged with its own reason by LogPrintResult
    std::string runLogNotice_;   // why the run log is not written, once it failed
    // From the reading on show to the end of the first activation's: the second reading
    // finds every import file's document kept, and reads again only a changed file.
    std::unique_ptr<ini::KeepReleasedDocuments> keepUntilSecondReading_;
};

// The program's arguments (ParamStr(1) onwards).
std::vector<std::string> ProgramArguments();

}  // namespace app
