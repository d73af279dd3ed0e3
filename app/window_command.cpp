#include "app/window_command.h"

#include "app/form1.h"
#include "framework/application.h"

namespace app {

WindowCommand::WindowCommand(TForm1& form, Kind kind) : form_(form) {
    if (form_.commandDepth_ > 0 && kind == kNew) return;
    entered_ = true;
    if (form_.commandDepth_++ > 0) return;
    disabled_.emplace(form_.Handle());
    form_.SetPanelEnabled(false);
}

WindowCommand::~WindowCommand() {
    if (!entered_ || --form_.commandDepth_ > 0) return;
    form_.UpdateCommandButtons();
    disabled_.reset();  // the focus goes back to the control that had it
    framework::TApplication::DiscardQueuedInput();
    form_.CommandEnded();
}

}  // namespace app
