#pragma once
// Base of every control that is a real window. A control is created as soon as it is
// constructed, as a child of its parent control (forms are top-level). Positions and
// sizes are given in pixels of a 96-dpi screen and scaled to the screen's resolution.
//
// Notifications a child sends to its parent (WM_COMMAND, WM_DRAWITEM, WM_VKEYTOITEM...)
// are handed back to the child control's Notification(), so each control handles its
// own; windows of the system's classes (BUTTON, LISTBOX) are subclassed for the same,
// with an ANSI window procedure so that they stay ANSI windows (other programs reading
// a list with LB_GETTEXT get Windows-1250 text).
// An exception leaving any handler is shown by the application object (see
// framework/application.h) and does not cross the window procedure.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/component.h"

namespace framework {

class TForm;

using TNotifyEvent = std::function<void()>;

enum class TAlign { alNone, alRight, alBottom, alClient };

class TWinControl : public TComponent {
public:
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    TWinControl* Parent() const { return parent_; }
    TForm* ParentForm();

    void SetBounds(int left, int top, int width, int height);
    void SetAlign(TAlign align);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetFocus();
    void Invalidate();
    // Paints what is invalid at once.
    void Repaint();

    // The control that owns a window of this program, or none.
    static TWinControl* FromHandle(HWND window);
    // Design pixels (96 dpi) to screen pixels.
    static int Scale(int designPixels);

protected:
    TWinControl(TComponent* owner, TWinControl* parent);

    // Creates a child window of a system class (subclassed) or of one of ours.
    void CreateChild(const char* className, const std::string& caption, DWORD style, DWORD exStyle = 0);
    // Creates a window of a class registered by RegisterOwnClass.
    void CreateOwnWindow(const char* className, const std::string& caption, DWORD style, DWORD exStyle,
                         HWND parentWindow);
    static void RegisterOwnClass(const char* className, UINT classStyle, HBRUSH background);

    // A message to this control's window; true when handled (result set).
    virtual bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A notification this control sent to its parent; true when handled.
    virtual bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The window's own handling of a message (the system class's, or DefWindowProc).
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
    // Lays out the children that have an alignment: along the bottom first, then along
    // the right, then the client area with what is left.
    void Realign();
    // The height a control aligned along the bottom takes, in screen pixels.
    virtual int AlignedHeight();

private:
    friend class TForm;
    static LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Attach(HWND window);
    void Detach();
    void ApplyFont();

    HWND handle_ = nullptr;
    TWinControl* parent_;
    std::vector<TWinControl*> children_;
    TAlign align_ = TAlign::alNone;
    RECT designBounds_{};
    WNDPROC originalProc_ = nullptr;  // of a subclassed system-class window
};

}  // namespace framework
