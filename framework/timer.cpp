/*
 * Each timer owns a hidden message-only window of one shared class, registered on first use, whose
 * user data points back at the timer; a WM_TIMER arriving there runs OnTimer. In Update, Enabled,
 * Interval and OnTimer together decide whether the system timer with identifier 1 runs.
 */
#include "framework/timer.h"

#include "framework/application.h"
#include "framework/exceptions.h"

namespace framework {
namespace {
const char kTimerClass[] = "MvTimerWindow";
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExA(instance, kTimerClass, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = kTimerClass;
        RegisterClassExA(&wc);
    }
    window_.Reset(CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr));
    if (!window_) throw Exception("Nie można utworzyć zegara");
    // WindowProc finds the timer through this pointer; the destructor clears it, so a tick still
    // arriving finds null and is dropped.
    SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTimer::~TTimer() {
    if (window_) {
        KillTimer(window_.Get(), 1);
        SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, 0);
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(unsigned milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    Update();
}

void TTimer::Update() {
    KillTimer(window_.Get(), 1);
    // A zero interval, a disabled timer or a missing handler leaves the system timer stopped.
    // OnTimer is checked only here, so a handler assigned later takes effect at the next
    // SetEnabled or SetInterval that changes a value.
    if (enabled_ && interval_ > 0 && OnTimer) SetTimer(window_.Get(), 1, interval_, nullptr);
}

LRESULT CALLBACK TTimer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // enabled_ is checked again so that a tick queued before the timer was disabled runs
        // nothing.
        if (timer && timer->enabled_) CallEvent(timer->OnTimer);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace framework
