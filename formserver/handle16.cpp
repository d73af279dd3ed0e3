// Window handles travel to the server in 16 bits. Where the 16-bit subsystem's library
// is present its conversions are used; elsewhere (64-bit systems) the handle is cut to
// its low word and widened again, which the window manager accepts as the same window.
#include <windows.h>

#include "formserver/link.h"

namespace formserver {
namespace {

using Handle16Fn = WORD(WINAPI*)(HANDLE, int);
using Handle32Fn = HANDLE(WINAPI*)(WORD, int);
constexpr int kWindowHandleType = 0;

class Wow32 {
public:
    ~Wow32() {
        if (module_) FreeLibrary(module_);
    }
    Handle16Fn To16() {
        if (!Load()) return nullptr;
        if (!looked16_) {
            to16_ = reinterpret_cast<Handle16Fn>(reinterpret_cast<void*>(GetProcAddress(module_, "WOWHandle16")));
            looked16_ = true;
        }
        return to16_;
    }
    Handle32Fn To32() {
        if (!Load()) return nullptr;
        if (!looked32_) {
            to32_ = reinterpret_cast<Handle32Fn>(reinterpret_cast<void*>(GetProcAddress(module_, "WOWHandle32")));
            looked32_ = true;
        }
        return to32_;
    }
private:
    // Only the system's own copy: a library of that name in the current directory
    // must never be loaded.
    bool Load() {
        if (!module_) module_ = LoadLibraryExA("WOW32.DLL", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return module_ != nullptr;
    }
    HMODULE module_ = nullptr;
    Handle16Fn to16_ = nullptr;
    Handle32Fn to32_ = nullptr;
    bool looked16_ = false;
    bool looked32_ = false;
};

// Released when the program's statics are destroyed, after the link's shutdown.
Wow32& Library() {
    static Wow32 library;
    return library;
}

}  // namespace

uint16_t ToServerHandle16(HWND window) {
    if (auto to16 = Library().To16()) return to16(window, kWindowHandleType);
    return static_cast<uint16_t>(reinterpret_cast<UINT_PTR>(window) & 0xFFFF);
}

HWND FromServerHandle16(uint16_t handle) {
    if (auto to32 = Library().To32()) return static_cast<HWND>(to32(handle, kWindowHandleType));
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle));
}

}  // namespace formserver
