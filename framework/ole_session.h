#pragma once
// OLE (and with it COM) for the calling thread for the lifetime of the object: the
// system dialogs and the shell's file operations need it. Uninitialised only when the
// initialisation succeeded, as the pair requires.
#include <ole2.h>

namespace framework {

class OleSession {
public:
    OleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleSession() {
        if (initialized_) OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    bool Initialized() const { return initialized_; }
private:
    bool initialized_;
};

}  // namespace framework
