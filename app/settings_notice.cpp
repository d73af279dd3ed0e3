#include "app/settings_notice.h"

#include "framework/message_box.h"

namespace app {

void TellSettingsNotice(const std::string& text, bool closesByItself) {
    if (closesByItself) return;
    framework::MessageBoxRequest request;
    request.text = text;
    request.caption = "Uwaga";
    request.flags = framework::mb::kOk | framework::mb::kIconWarning;
    framework::ShowMessageBoxRequest(request);
}

}  // namespace app
