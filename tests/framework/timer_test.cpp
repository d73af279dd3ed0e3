// The timer runs its handler only when the handler was there as the timer was enabled or
// its interval last changed: the order in which a form sets them up matters.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

#include "framework/application.h"
#include "framework/timer.h"

namespace framework {
namespace {

// Takes this thread's messages until the condition holds; false when it did not in time.
bool PumpUntil(const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (!condition()) {
        if (GetTickCount64() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Application().ProcessMessages();
    }
    return true;
}

TEST(Timer, RunsOnlyWhenItsHandlerWasSetBeforeItStarted) {
    enum Step { Handler, Interval, Enable, Disable };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool runs;
    };
    const Case cases[] = {
        {"handler, interval, enable", {Handler, Interval, Enable}, true},
        {"interval, handler, enable", {Interval, Handler, Enable}, true},
        {"enable, handler, interval", {Enable, Handler, Interval}, true},
        {"enable, interval, handler", {Enable, Interval, Handler}, false},
        {"handler, enable, disable", {Handler, Interval, Enable, Disable}, false},
        {"handler, interval (never enabled)", {Handler, Interval}, false},
    };
    for (const Case& c : cases) {
        TTimer timer(nullptr);
        EXPECT_FALSE(timer.Enabled()) << c.name;
        int ticks = 0;
        for (Step step : c.steps) {
            switch (step) {
                case Handler: timer.OnTimer = [&ticks] { ++ticks; }; break;
                case Interval: timer.SetInterval(1); break;
                case Enable: timer.SetEnabled(true); break;
                case Disable: timer.SetEnabled(false); break;
            }
        }
        if (c.runs) {
            EXPECT_TRUE(PumpUntil([&] { return ticks > 0; })) << c.name;
            continue;
        }
        // A running timer of the same interval ticks many times meanwhile.
        TTimer reference(nullptr);
        int referenceTicks = 0;
        reference.OnTimer = [&referenceTicks] { ++referenceTicks; };
        reference.SetInterval(1);
        reference.SetEnabled(true);
        ASSERT_TRUE(PumpUntil([&] { return referenceTicks >= 10; })) << c.name;
        EXPECT_EQ(ticks, 0) << c.name;
    }
}

}  // namespace
}  // namespace framework
