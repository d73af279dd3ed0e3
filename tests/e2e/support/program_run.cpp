/*
 * Starts the copied program as a child process and watches it from outside. Top-level windows are
 * found by enumerating every window and keeping those of its process id, while controls and list
 * items are read through window messages. Every wait goes through WaitUntil, which polls while
 * dispatching this thread's messages. A ProgramRun owns the process handle, and WaitForMainWindow
 * records the main window that CloseAndWait later posts WM_CLOSE to, so CloseAndWait before a
 * successful WaitForMainWindow only waits for the exit.
 */
#include "tests/e2e/support/program_run.h"

#include <stdexcept>

#include "framework/file_names.h"

namespace e2e {

// Sections are numbered from 1, and an empty symbol or name writes no key at all. Two forms give
// Count=2, then [form_1] and [form_2], each after a blank line.
std::string ImportFileText(const std::vector<ImportForm>& forms) {
    std::string text = "[Formularze]\r\nCount=" + std::to_string(forms.size()) + "\r\n";
    for (size_t i = 0; i < forms.size(); ++i) {
        text += "\r\n[form_" + std::to_string(i + 1) + "]\r\n";
        if (!forms[i].symbol.empty()) text += "symbol=" + forms[i].symbol + "\r\n";
        if (!forms[i].name.empty()) text += "name=" + forms[i].name + "\r\n";
        for (const std::string& line : forms[i].lines) text += line + "\r\n";
    }
    return text;
}

std::string ReadIniValue(const std::string& path, const std::string& section, const std::string& key) {
    char value[1024] = {};
    // The buffer holds at most 1023 characters of a value, and a longer value comes back cut.
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "<none>", value, sizeof value, path.c_str());
    return value;
}

std::string InstallProgram(const std::string& folder) {
    const std::string target = folder + "mirovalt.exe";
    // The source is the folder of the running test executable; FALSE lets a copy already in the
    // folder be replaced.
    if (!CopyFileA((framework::ExtractFilePath(framework::ExeFileName()) + "mirovalt.exe").c_str(), target.c_str(), FALSE))
        throw std::runtime_error("cannot copy mirovalt.exe to " + folder);
    return target;
}

ProgramRun::ProgramRun(const std::string& exe, const std::string& arguments, const std::string& workDir) {
    // The executable is quoted as the first word so that paths with spaces stay one argument;
    // data() is passed because CreateProcessA may write into the command line buffer.
    std::string commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &startup, &info))
        return;
    const framework::UniqueHandle thread(info.hThread);  // not needed: closed at once
    process_.Reset(info.hProcess);
    processId_ = info.dwProcessId;
}

ProgramRun::~ProgramRun() {
    if (!process_) return;
    // A run a test left open is ended with exit code 99, and the destructor waits up to 5 s for it
    // to go.
    if (WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.Get(), 99);
        WaitForSingleObject(process_.Get(), 5000);
    }
}

namespace {
struct ProcessWindowSearch {
    DWORD processId;
    // Held by reference, since the search lives only for the duration of one EnumWindows call.
    const std::function<bool(HWND)>& match;
    HWND found = nullptr;
};
BOOL CALLBACK CheckProcessWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<ProcessWindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.processId || !search.match(window)) return TRUE;
    search.found = window;
    // Returning FALSE stops the enumeration at the first window that matches.
    return FALSE;
}
}  // namespace

HWND FindProcessWindow(DWORD processId, const std::function<bool(HWND)>& match) {
    ProcessWindowSearch search{processId, match};
    EnumWindows(CheckProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramRun::WaitForMainWindow(DWORD timeoutMs) {
    // Returns nullptr when there is no process, and also when the process ends before a window is
    // found, because main_ is then still null.
    if (!process_) return nullptr;
    WaitUntil(
        [&] {
            // An ended process stops the polling early instead of waiting out the timeout.
            if (WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0) return true;
            const HWND found = FindProcessWindow(processId_, [](HWND window) {
                char title[256] = {};
                GetWindowTextA(window, title, sizeof title);
                return std::string(title) == kMainTitle;
            });
            if (!found || !IsWindowVisible(found)) return false;
            // The first activation reads the list a second time; until it has come, a
            // click would land inside that reading and be dropped with its input.
            if (GetForegroundWindow() != found) return false;
            DWORD_PTR answer = 0;
            // Answers once its start-up (both readings of the list) is over.
            if (!SendMessageTimeoutA(found, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer)) return false;
            main_ = found;
            return true;
        },
        timeoutMs);
    return main_;
}

long ProgramRun::WaitForExit(DWORD timeoutMs) {
    if (!process_) return -1;
    // Returns -1 both for a run that never started and for one still running at the timeout.
    if (!WaitUntil([&] { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }, timeoutMs)) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return static_cast<long>(code);
}

long ProgramRun::CloseAndWait(DWORD timeoutMs) {
    // Posted, so this thread does not wait for the program to handle the close.
    if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs);
}

namespace {
BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    auto& children = *reinterpret_cast<std::vector<ChildWindow>*>(data);
    // Class names and texts longer than the buffers are cut.
    char className[128] = {}, text[512] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, text, sizeof text);
    children.push_back(ChildWindow{window, className, text});
    return TRUE;
}
}  // namespace

std::vector<ChildWindow> ChildWindows(HWND parent) {
    std::vector<ChildWindow> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND FindChild(HWND parent, const std::string& className, const char* text) {
    for (const ChildWindow& child : ChildWindows(parent))
        if (lstrcmpiA(child.className.c_str(), className.c_str()) == 0 && (!text || child.text == text)) return child.window;
    return nullptr;
}

long ListBoxCount(HWND listBox) {
    DWORD_PTR count = 0;
    // Returns -1 when the list box gives no answer within 5 s, and ListBoxTexts then reads no
    // items.
    if (!SendMessageTimeoutA(listBox, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count)) return -1;
    return static_cast<long>(count);
}

// Read as UTF-16 and converted to the ANSI code page: Wine hands an ANSI caller the
// UTF-16 text of another process's list box.
std::vector<std::string> ListBoxTexts(HWND listBox) {
    std::vector<std::string> texts;
    const long count = ListBoxCount(listBox);
    for (long i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // One extra character leaves room for the terminating null that LB_GETTEXT writes.
        std::wstring wide(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        const LRESULT got = SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide.data()));
        wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
        // Two bytes per UTF-16 unit plus one leave room for any ANSI code page, double-byte ones
        // included.
        std::string text(wide.size() * 2 + 1, '\0');
        const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                              static_cast<int>(text.size()), nullptr, nullptr);
        text.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
        texts.push_back(text);
    }
    return texts;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        PumpMessages();
        // The condition is checked at least once, even with a timeout of 0.
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
        // Sleeps at most 20 ms and wakes early when input arrives, so messages are dispatched
        // without delay.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

}  // namespace e2e
