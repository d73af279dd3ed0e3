/*
 * Counts the forms a print command has printed and mirrors the progress in the status bar, the
 * list's scroll position and the taskbar button. FormStarting refreshes the window only when Due
 * allows, while FormPrinted only counts. The destructor shows the final state whatever the
 * throttle says.
 */
#include "app/print_progress.h"

#include "app/status_texts.h"

namespace app {

PrintProgress::PrintProgress(HWND window, framework::TCheckListBox& list, framework::TStatusBar& status, int total)
    : list_(list), status_(status), taskbar_(window), total_(total) {
    // The taskbar shows 0 of total before any form starts.
    taskbar_.SetValue(0, static_cast<unsigned long long>(total_));
}

PrintProgress::~PrintProgress() {
    list_.MakeVisible(lastIndex_);
    status_.SetSimpleText(PrintedStatusText(printed_, total_, printed_ >= total_));
}

bool PrintProgress::Due() {
    const unsigned long long now = GetTickCount64();
    // The first call is always due; after that, only once kUpdateInterval has passed. Updates at 0
    // and 1000 ms skip a call at 400 ms.
    if (updated_ && now - lastUpdate_ < kUpdateInterval) return false;
    updated_ = true;
    lastUpdate_ = now;
    return true;
}

void PrintProgress::FormStarting(int index) {
    lastIndex_ = index;
    if (!Due()) return;
    list_.MakeVisible(index, true);
    // printed_ counts only finished successful prints, so printed_ + 1 is the ordinal shown for
    // the form now starting.
    status_.SetSimpleText(PrintingStatusText(printed_ + 1, total_, list_.Items(index)));
    taskbar_.SetValue(static_cast<unsigned long long>(printed_), static_cast<unsigned long long>(total_));
}

void PrintProgress::FormPrinted(int index, bool printed) {
    lastIndex_ = index;
    if (printed) ++printed_;
}

}  // namespace app
