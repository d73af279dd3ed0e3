#pragma once
// The run log asked for with /LOG=<file>: one line per event (start, list, form printed
// or not, message box and answer, archive copy, exit status), appended in Windows-1250
// with CR LF, each line opening with the local time. It lets a calling program or an
// administrator see afterwards what an unattended run did.
// A log that cannot be opened or written never stops the program and never asks
// anything: the log falls silent and its notice runs once.
#include <windows.h>

#include <functional>
#include <string>

#include "framework/win_handles.h"

namespace app {

class RunLog {
public:
    using Notice = std::function<void(const std::string& path)>;

    // Opens the file for appending (created when missing); on failure the log stays
    // silent and the notice runs.
    void Open(const std::string& path);
    void Close();
    bool Active() const { return static_cast<bool>(file_); }
    const std::string& Path() const { return path_; }
    // One line: "YYYY-MM-DD HH:MM:SS " + text + CR LF; nothing when not active. Line
    // breaks inside the text are written as " | " so that every event stays one line.
    void Write(const std::string& text);
    // Runs at most once per run, at the first failure to open or to write.
    void SetNotice(Notice notice) { notice_ = std::move(notice); }

private:
    void Fail();

    std::string path_;
    framework::UniqueFile file_;
    Notice notice_;
    bool noticeGiven_ = false;
};

// The program's one run log.
RunLog& TheRunLog();

// Every message box of the program, with its answer, goes into the run log from now on.
void LogMessageBoxes();

}  // namespace app
