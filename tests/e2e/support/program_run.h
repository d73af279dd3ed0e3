#pragma once
// Whole-program test support: temporary program folders, import files, starting
// mirovalt.exe and reading its window from outside, as another program would.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/win_handles.h"
#include "tests/support/temp_folder.h"

namespace e2e {

constexpr char kMainTitle[] = "Druk formularzy z \"importu\"";

// Temporary folders and whole files: the tests' shared support; directory queries: the
// program's own.
using framework::DirectoryExists;
using test_support::ReadBytes;
using test_support::RemoveTree;
using test_support::TempFolder;
using test_support::WriteBytes;

// One form of an import file.
struct ImportForm {
    std::string symbol;
    std::string name;
    std::vector<std::string> lines;  // further lines of the section, e.g. "P1=x"
};
// INI text of an import file: [Formularze] Count=N and a [form_k] per form.
std::string ImportFileText(const std::vector<ImportForm>& forms);

// A value of an INI file as the system's profile functions read it ("<none>" if missing).
std::string ReadIniValue(const std::string& path, const std::string& section, const std::string& key);

// Copies mirovalt.exe from the build into a folder (the program's folder in a test).
std::string InstallProgram(const std::string& folder);

class ProgramRun {
public:
    // Starts exe with the arguments (already quoted as needed) in workDir.
    ProgramRun(const std::string& exe, const std::string& arguments, const std::string& workDir);
    ~ProgramRun();  // ends the process if it still runs
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return static_cast<bool>(process_); }
    DWORD ProcessId() const { return processId_; }
    HANDLE Process() const { return process_.Get(); }
    // The program's main window once it is shown and waits for input; nullptr on timeout.
    HWND WaitForMainWindow(DWORD timeoutMs = 20000);
    // WM_CLOSE to the main window; the exit code, or -1 when it did not end in time.
    // Messages of this thread are dispatched while waiting.
    long CloseAndWait(DWORD timeoutMs = 20000);
    long WaitForExit(DWORD timeoutMs = 20000);
    HWND MainWindow() const { return main_; }

private:
    framework::UniqueHandle process_;
    DWORD processId_ = 0;
    HWND main_ = nullptr;
};

struct ChildWindow {
    HWND window;
    std::string className;
    std::string text;
};
std::vector<ChildWindow> ChildWindows(HWND parent);
// The first top-level window of the process that `match` accepts; none when there is none.
HWND FindProcessWindow(DWORD processId, const std::function<bool(HWND)>& match);
// The first child of that class with exactly that text (any text when text is null).
HWND FindChild(HWND parent, const std::string& className, const char* text);
std::vector<std::string> ListBoxTexts(HWND listBox);
long ListBoxCount(HWND listBox);

// Polls the condition (dispatching this thread's messages) until it holds or time is up.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);
// Dispatches this thread's waiting messages.
void PumpMessages();

}  // namespace e2e
