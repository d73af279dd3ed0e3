#pragma once
// Progress shown on the window's taskbar button (ITaskbarList3, Windows 7 and later).
// Where the system has no such taskbar, or COM is not initialised, it does nothing.
#include <windows.h>

#include <memory>

namespace framework {

class TaskbarProgress {
public:
    explicit TaskbarProgress(HWND window);
    ~TaskbarProgress();  // the button shows no progress any more
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    void SetValue(unsigned long long done, unsigned long long total);

private:
    struct Taskbar;
    HWND window_;
    std::unique_ptr<Taskbar> taskbar_;
};

}  // namespace framework
