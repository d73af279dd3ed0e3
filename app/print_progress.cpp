#include "app/print_progress.h"

#include "app/status_texts.h"

namespace app {

PrintProgress::PrintProgress(HWND window, framework::TCheckListBox& list, framework::TStatusBar& status, int total)
    : list_(list), status_(status), taskbar_(window), total_(total) {
    taskbar_.SetValue(0, static_cast<unsigned long long>(total_));
}

PrintProgress::~PrintProgress() { status_.SetSimpleText(PrintedStatusText(printed_, total_, printed_ >= total_)); }

void PrintProgress::FormStarting(int index) {
    list_.MakeVisible(index);
    status_.SetSimpleText(PrintingStatusText(printed_ + 1, total_, list_.Items(index)));
}

void PrintProgress::FormPrinted(int, bool printed) {
    if (!printed) return;
    ++printed_;
    taskbar_.SetValue(static_cast<unsigned long long>(printed_), static_cast<unsigned long long>(total_));
}

}  // namespace app
