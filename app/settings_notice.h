#pragma once
// Notices about the settings file (its settings could not be written). A run that
// closes by itself (/ZPW) may have nobody to answer a box, and a box would hold the
// exit its caller waits for: such a run shows none, and the notice goes to the run log
// and, while the window is still there, to its status bar.
#include <functional>
#include <string>

namespace app {

void TellSettingsNotice(const std::string& text, bool closesByItself,
                        const std::function<void(const std::string&)>& showStatus);

}  // namespace app
