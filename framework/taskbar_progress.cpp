/*
 * Wraps a taskbar list COM object that exists only when the window is non-null and both creation
 * and HrInit succeed; without it, every method does nothing. The constructor switches the button
 * to normal progress, and the destructor clears it.
 */
#include "framework/taskbar_progress.h"

#include <shobjidl.h>

namespace framework {

struct TaskbarProgress::Taskbar {
    ITaskbarList3* list = nullptr;
    ~Taskbar() {
        if (list) list->Release();
    }
};

TaskbarProgress::TaskbarProgress(HWND window) : window_(window) {
    ITaskbarList3* list = nullptr;
    if (!window_ || FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&list))))
        return;
    taskbar_ = std::make_unique<Taskbar>();
    taskbar_->list = list;
    if (FAILED(list->HrInit())) {
        // reset releases the interface through the holder's destructor.
        taskbar_.reset();
        return;
    }
    list->SetProgressState(window_, TBPF_NORMAL);
}

TaskbarProgress::~TaskbarProgress() {
    if (taskbar_) taskbar_->list->SetProgressState(window_, TBPF_NOPROGRESS);
}

void TaskbarProgress::SetValue(unsigned long long done, unsigned long long total) {
    if (taskbar_) taskbar_->list->SetProgressValue(window_, done, total);
}

}  // namespace framework
