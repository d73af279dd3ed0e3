#pragma once
// Errors that end an operation travel as exceptions carrying a Windows-1250 message.
// The application object shows them in a message box when they leave an event handler;
// EAbort is the silent one: it unwinds like any other error and is never shown.
#include <stdexcept>
#include <string>

namespace framework {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const std::string Message() const { return what(); }
};

class EAbort : public Exception {
public:
    EAbort() : Exception(std::string()) {}
};

// Leaves the current operation without telling the user.
[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace framework
