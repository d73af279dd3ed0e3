#pragma once
// A timer that runs OnTimer every Interval milliseconds while it is enabled, through
// the message loop (WM_TIMER of a hidden message-only window). Created disabled.
#include <windows.h>

#include "framework/component.h"
#include "framework/win_control.h"
#include "framework/win_handles.h"

namespace framework {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned milliseconds);

    TNotifyEvent OnTimer;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Update();

    UniqueWindow window_;
    bool enabled_ = false;
    unsigned interval_ = 1000;
};

}  // namespace framework
