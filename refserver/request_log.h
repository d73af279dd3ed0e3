#pragma once
// One line per request, written at once so that a test can read it while the server
// runs:
//   <code> wparam=<w> lo=<low word of lParam> hi=<high word> answer=<signed answer>
//          [pieces=<atoms in the text's chain> text=<text, escaped>]
// The text is the one the request carried either way (the payload sent, or the text
// answered to requests 6 and 17). Escapes: \\ \r \n and \xHH for other bytes below
// 0x20 and 0x7F. At start: "# start pid=<pid> exe=<file name> cmdline=<escaped>".
#include <windows.h>

#include <string>

#include "framework/win_handles.h"

namespace refserver {

std::string EscapeLogText(const std::string& text);

class RequestLog {
public:
    explicit RequestLog(const std::string& path);
    void Write(const std::string& line);
private:
    framework::UniqueFile file_;
};

}  // namespace refserver
