/*
 * Delivers a settings notice as a warning box, or, for a run that closes by itself, as a run log
 * line plus an optional status text.
 */
#include "app/settings_notice.h"

#include "app/run_log.h"
#include "framework/message_box.h"

namespace app {

void TellSettingsNotice(const std::string& text, bool closesByItself,
                        const std::function<void(const std::string&)>& showStatus) {
    if (closesByItself) {
        TheRunLog().Write("Uwaga: " + text);
        // showStatus may be empty; then only the log gets the text.
        if (showStatus) showStatus(text);
        return;
    }
    framework::MessageBoxRequest request;
    request.text = text;
    request.caption = "Uwaga";
    request.flags = framework::mb::kOk | framework::mb::kIconWarning;
    framework::ShowMessageBoxRequest(request);
}

}  // namespace app
