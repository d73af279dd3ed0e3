#pragma once
// What the window shows while the print command runs: "Drukowanie 75 z 300: <caption>"
// in the status bar with the entry being printed scrolled into view, the progress on
// the taskbar button, and at the end "Wydrukowano 300 z 300" or "Wydrukowano 75 z 300,
// przerwano" (also when an error ends the command). The window is brought up to date
// at most every kUpdateInterval (and at the end), and the list scrolls a page at a time:
// painting and scrolling for every form of a quick print would cost more than the
// print's own work.
#include <windows.h>

#include <string>

#include "framework/check_list_box.h"
#include "framework/status_bar.h"
#include "framework/taskbar_progress.h"

namespace app {

class PrintProgress {
public:
    static constexpr unsigned long long kUpdateInterval = 1000;  // milliseconds

    // total: the number of forms the command is to print.
    PrintProgress(HWND window, framework::TCheckListBox& list, framework::TStatusBar& status, int total);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // The entry is about to be printed.
    void FormStarting(int index);
    // Its print answered.
    void FormPrinted(int index, bool printed);
    int Printed() const { return printed_; }

private:
    // True when the window is to be brought up to date now.
    bool Due();

    framework::TCheckListBox& list_;
    framework::TStatusBar& status_;
    framework::TaskbarProgress taskbar_;
    int total_;
    int printed_ = 0;
    int lastIndex_ = -1;
    unsigned long long lastUpdate_ = 0;
    bool updated_ = false;
};

}  // namespace app
