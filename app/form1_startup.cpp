// Start-up of the main window: the settings file, the command line, the import and
// archive directories, and the calling window given back the focus on exit.
#include <windows.h>

#include "app/form1.h"
#include "app/settings_notice.h"
#include "app/shell_helpers.h"
#include "app/start_options.h"
#include "framework/file_names.h"
#include "framework/files.h"
#include "ini/ini_file.h"

namespace app {

// A folder given on the command line replaces IniDir, or clears it when the folder does not exist;
// with no such argument IniDir keeps its value. With a folder the settings file goes there, so
// C:\Dane gives C:\Dane\mirovalt.ini; otherwise it sits beside the program.
std::string TForm1::GetSettingsFileName() {
    if (std::optional<std::string> dir = FindIniDirArgument(ProgramArguments())) {
        IniDir = *dir;
        if (!framework::DirectoryExists(IniDir)) IniDir.clear();
    }
    placement::TAppIniFileStorage* storage = FormPlacement1.ApplIni();
    if (!IniDir.empty()) {
        if (storage) storage->SetLocation(placement::TFileLocation::flCustom);
        return NormalizeDirPath(IniDir) + kSettingsFileName;
    }
    if (storage) storage->SetLocation(placement::TFileLocation::flExeFile);
    return GetExeDir() + kSettingsFileName;
}

// The settings file name is set first, because StartRunLog takes its folder and Settings() reads
// from it.
void TForm1::FormCreate() {
    const std::string settingsFile = GetSettingsFileName();
    FormPlacement1.SetIniFileName(settingsFile);
    StartRunLog(settingsFile);
    // GetArchiveDir runs as the default argument even when katArch is stored, so the folder is
    // created if missing and written back before it is read here.
    if (placement::TMemIniFile* settings = Settings()) {
        // Stored without a closing backslash by hand, the folder still gets one.
        ArchiveDir = NormalizeDirPath(settings->ReadString(kSettingsSection, "katArch", GetArchiveDir()));
        // A missing SaveModified key means true; options.NoSave below can still turn it off.
        SaveModified = settings->ReadBool(kSettingsSection, "SaveModified", true);
    }

    const std::vector<std::string> args = ProgramArguments();
    const StartOptions options = ScanOptions(args);
    SingleFile = options.SingleFile;
    AutoPrint = options.AutoPrint;
    CloseAfterPrint = options.CloseAfterPrint;
    // This is set only when the placement has INI storage; the notices go to TellSettingsNotice
    // with the value CloseAfterPrint has when they arrive.
    if (placement::TAppIniFileStorage* storage = FormPlacement1.ApplIni())
        storage->OnNotice = [this](const std::string& text) {
            // At the end of the run the settings are written after the window has gone.
            TellSettingsNotice(text, CloseAfterPrint, [this](const std::string& status) {
                if (IsWindow(StatusBar1.Handle())) ShowStatus(status);
            });
        };
    NoEdit = options.NoEdit;
    QuietPrintAll = options.QuietPrintAll;
    ReturnTitle = options.ReturnTitle;
    // This clears the flag and hides the archive controls for this run only; the stored
    // SaveModified is not rewritten here.
    if (options.NoSave) {
        SaveModified = false;
        bc_Arch.SetVisible(false);
        btn_archiwum.SetVisible(false);
    }

    // It is resolved after the options because ResolveImportDir takes SingleFile.
    ImportDir = GetImportDir();
    btn_katalog.SetVisible(args.empty());
    bc_Arch.SetChecked(SaveModified);
    btn_archiwum.SetEnabled(SaveModified);
}

// The folder is resolved afresh on each call, from the arguments, IniDir, the stored katDTA and
// the formularze section of win.ini, with folder checks; RefreshFormList calls it on every
// refresh.
std::string TForm1::GetImportDir() {
    ImportDirSources sources;
    sources.settingsImportDir = [this] {
        placement::TMemIniFile* settings = Settings();
        return settings ? settings->ReadString(kSettingsSection, "katDTA", std::string()) : std::string();
    };
    sources.readWinIni = [](const std::string& key, const std::string& defaultValue) {
        ini::TIniFile winIni("win.ini");
        return winIni.ReadString("formularze", key, defaultValue);
    };
    sources.directoryExists = [](const std::string& path) { return framework::DirectoryExists(path); };
    return ResolveImportDir(ProgramArguments(), SingleFile, IniDir, sources);
}

std::string TForm1::GetArchiveDir() {
    placement::TMemIniFile* settings = Settings();
    // An empty stored value falls back to MvArchiwum beside the program. The folder is stored only
    // once it exists, so a folder that could not be made is returned but not saved.
    std::string dir = NormalizeDirPath(settings ? settings->ReadString(kSettingsSection, "katArch", std::string()) : "");
    if (dir.empty()) dir = GetExeDir() + "MvArchiwum\\";
    if (!framework::DirectoryExists(dir)) framework::ForceDirectories(dir);
    if (framework::DirectoryExists(dir) && settings) settings->WriteString(kSettingsSection, "katArch", dir);
    return dir;
}

std::string TForm1::GetSingleFileName() { return SingleFileName(ProgramArguments(), SingleFile); }

// It is called from FormDestroy and does nothing without ReturnTitle or when no window has that
// title.
void TForm1::RestoreCaller() {
    if (ReturnTitle.empty()) return;
    HWND caller = FindWindowByTitle(ReturnTitle);
    if (!caller) return;
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // On the NT family the caller is brought forward and sent SC_RESTORE, waiting at most 5000 ms;
    // elsewhere it is only restored with ShowWindow.
    const bool nt = GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
#pragma GCC diagnostic pop
    if (nt) {
        SetForegroundWindow(caller);
        // A hung caller must not keep this program from ending.
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(caller, WM_SYSCOMMAND, SC_RESTORE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    } else {
        ShowWindow(caller, SW_RESTORE);
    }
}

}  // namespace app
