#pragma once
// Owners of Windows handles: each releases its handle at scope exit with the one
// function that handle needs. Not copyable; movable where a function hands one out.
#include <windows.h>
#include <uxtheme.h>

#include <utility>

namespace framework {

template <typename Handle, typename Traits>
class UniqueWinHandle {
public:
    UniqueWinHandle() = default;
    explicit UniqueWinHandle(Handle handle) : handle_(handle) {}
    ~UniqueWinHandle() { Reset(); }
    UniqueWinHandle(UniqueWinHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
    UniqueWinHandle& operator=(UniqueWinHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, Traits::Invalid());
        }
        return *this;
    }
    UniqueWinHandle(const UniqueWinHandle&) = delete;
    UniqueWinHandle& operator=(const UniqueWinHandle&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Invalid(); }
    Handle Release() { return std::exchange(handle_, Traits::Invalid()); }
    void Reset(Handle handle = Traits::Invalid()) {
        if (handle_ != Traits::Invalid()) Traits::Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::Invalid();
};

struct KernelHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct FileHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct FindHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
template <typename T>
struct GdiObjectTraits {
    static T Invalid() { return nullptr; }
    static void Close(T h) { DeleteObject(h); }
};
struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static void Close(HICON h) { DestroyIcon(h); }
};
struct WindowTraits {
    static HWND Invalid() { return nullptr; }
    static void Close(HWND h) { DestroyWindow(h); }
};
struct ThemeTraits {
    static HTHEME Invalid() { return nullptr; }
    static void Close(HTHEME h) { CloseThemeData(h); }
};
struct DcTraits {
    static HDC Invalid() { return nullptr; }
    static void Close(HDC h) { DeleteDC(h); }
};

using UniqueHandle = UniqueWinHandle<HANDLE, KernelHandleTraits>;      // processes, events
using UniqueFile = UniqueWinHandle<HANDLE, FileHandleTraits>;          // CreateFileA
using UniqueFind = UniqueWinHandle<HANDLE, FindHandleTraits>;          // FindFirstFileA
using UniqueSnapshot = UniqueWinHandle<HANDLE, FileHandleTraits>;      // CreateToolhelp32Snapshot
using UniqueFont = UniqueWinHandle<HFONT, GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueWinHandle<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = UniqueWinHandle<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniquePen = UniqueWinHandle<HPEN, GdiObjectTraits<HPEN>>;
using UniqueIcon = UniqueWinHandle<HICON, IconTraits>;
using UniqueWindow = UniqueWinHandle<HWND, WindowTraits>;
using UniqueMemoryDc = UniqueWinHandle<HDC, DcTraits>;
using UniqueTheme = UniqueWinHandle<HTHEME, ThemeTraits>;  // OpenThemeData

// A window DC obtained with GetDC, released with ReleaseDC.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedGetDC() { if (dc_) ReleaseDC(window_, dc_); }
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;
    HDC Get() const { return dc_; }
private:
    HWND window_;
    HDC dc_;
};

// Selects a GDI object into a DC and puts the previous one back at scope exit.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelectObject() { SelectObject(dc_, previous_); }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A window disabled for the length of a scope; the keyboard focus it held inside comes
// back when it is enabled again (a disabled window loses its focus).
class DisabledWindow {
public:
    explicit DisabledWindow(HWND window);
    ~DisabledWindow();
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;
private:
    HWND window_;
    HWND focus_;
    bool wasEnabled_;
};

// Repainting of a window suspended (WM_SETREDRAW) for the length of a scope; the window
// is repainted once at the end.
class RedrawSuspended {
public:
    explicit RedrawSuspended(HWND window);
    ~RedrawSuspended();
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;
private:
    HWND window_;
};

}  // namespace framework
