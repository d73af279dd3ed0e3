#pragma once
// The forms the server holds: what request 1 created, the field text last sent or
// edited, and the state of a show or a dialog print in progress.
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "refserver/config.h"

namespace refserver {

struct Form {
    int32_t handle = 0;
    std::string symbol;
    std::string identifier;
    std::string fields;  // exactly as sent (lines "name=value", each ending CR LF)
    std::string taxScale;
    bool modified = false;
    HWND showWindow = nullptr;
    bool dialogRunning = false;
    DWORD lastRange = 0;  // page range of the last dialog print; 0 = none or cancelled
};

class FormStore {
public:
    Form& Create(std::string symbol, std::string identifier);
    Form* Find(int32_t handle);
    Form* FindByShowWindow(uint16_t window16);
    bool Remove(int32_t handle);
    bool Empty() const { return forms_.empty(); }
private:
    std::map<int32_t, Form> forms_;
    int32_t next_ = 1;
};

// Lines of a text split at CR LF (or a lone LF); a last line without a line end counts.
std::vector<std::string> SplitLines(const std::string& text);
// Sets the values of the named fields; true when some value changed.
bool SetFieldValues(std::string& fields, const NameValues& values);

}  // namespace refserver
