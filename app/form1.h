#pragma once
// The program's only window: the list of the forms found in the import files, with
// the commands on them. Start-up (settings, command line, directories) is in
// form1_startup.cpp, the list and its commands in form1_list.cpp, the show and print
// commands in form1_print.cpp.
#include <windows.h>

#include <string>

#include "framework/bit_btn.h"
#include "framework/check_box.h"
#include "framework/form.h"
#include "framework/open_dialog.h"
#include "framework/panel.h"
#include "framework/timer.h"
#include "placement/form_placement.h"
#include "placement/mem_ini_file.h"
#include "placement/rx_check_list_box.h"

namespace app {

constexpr char kProgramTitle[] = "Druk formularzy z \"importu\"";
constexpr char kSettingsFileName[] = "mirovalt.ini";
constexpr char kSettingsSection[] = "param";
constexpr UINT WM_PRINTFORMS = WM_USER + 1;  // wParam 1: run the print command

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
    placement::TFormPlacement FormPlacement1;
    framework::TTimer Timer1;
    framework::TOpenDialog OpenDialog1;
    framework::TSelectDirectory SelectDirectory1;
    // SterFormZOV1 (controller::TSterFormZOV: Identyfikator "_FORMUL3.DCL", Calculate
    // false) joins here together with the show and print commands.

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
    void btn_pokazClick();
    void btn_drukujClick();
    void listaFormDblClick();
    void Timer1Timer();
    void WmPrintForms(WPARAM wParam, LPARAM lParam);
    void PrintForms();

    // The settings document of ApplIni; none when the placement has no INI storage.
    placement::TMemIniFile* Settings();

private:
    void UpdateCommandButtons();
};

// The program's arguments (ParamStr(1) onwards).
std::vector<std::string> ProgramArguments();

}  // namespace app
