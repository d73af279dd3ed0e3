#pragma once
// One command of the main window at a time. While a command runs or waits (for the form
// server to start, for a shown form, for a print dialog, on a locked file, in its
// question boxes) the window takes no other one: the window is disabled and the panel's
// controls look disabled; a second command arriving through a message loop that the
// first one keeps running (a click message, an activation) is dropped; the input that
// queued up meanwhile is dropped when the command ends, so that nothing of it runs
// afterwards. The automatic print is not dropped but runs when the command has ended.
#include <optional>

#include "framework/win_handles.h"

namespace app {

class TForm1;

class WindowCommand {
public:
    // kNew: a command of its own, not entered while another runs (the user's commands).
    // kJoin: a step that belongs to the running command, or a command of its own when
    //        none runs (the list's refresh).
    enum Kind { kNew, kJoin };
    WindowCommand(TForm1& form, Kind kind);
    ~WindowCommand();
    WindowCommand(const WindowCommand&) = delete;
    WindowCommand& operator=(const WindowCommand&) = delete;
    bool Entered() const { return entered_; }

private:
    TForm1& form_;
    bool entered_ = false;
    std::optional<framework::DisabledWindow> disabled_;
};

}  // namespace app
