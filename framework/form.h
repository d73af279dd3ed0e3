#pragma once
// A top-level window of the program with the events of a form:
//   OnCreate   after construction (CreateForm runs it), settings and children ready;
//   OnShow     when Show() is about to make the window visible;
//   OnActivate when the window becomes the program's active form: first after it is
//              shown, then only after another form of this program was active
//              (message boxes, system dialogs and other programs' windows do not count);
//   OnDestroy  before the window is destroyed (FormDeleter runs it).
// An exception leaving an event is shown by the application object. Messages posted or
// sent to the window can be given a handler (SetMessageHandler), e.g. for WM_USER + 1.
// While the screen cursor (framework/screen.h) is not crDefault, the form shows it.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/tool_tips.h"
#include "framework/win_control.h"
#include "framework/win_handles.h"

namespace framework {

class TForm;

enum class TPosition { poDesigned, poScreenCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// A component that takes part in the first show and the destruction of its form (the
// placement of the window).
class TFormHook {
public:
    virtual void FormShowing(TForm& form) = 0;
    virtual void FormDestroying(TForm& form) = 0;
protected:
    ~TFormHook() = default;
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner, const char* className = "MvForm");
    ~TForm() override;

    void* FormWindowHandle() const override { return Handle(); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDestroy;

    using TMessageHandler = std::function<void(WPARAM wParam, LPARAM lParam)>;
    void SetMessageHandler(UINT message, TMessageHandler handler);

    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state) { windowState_ = state; }
    HFONT Font() const { return font_.Get(); }
    void SetFont(const char* face, int points);
    // The control that gets the keyboard focus when the form is activated.
    void SetActiveControl(TWinControl* control) { activeControl_ = control; }

    // The tooltip text shown for a control of this form.
    void SetHint(TWinControl& control, const std::string& text);
    std::string Hint(const TWinControl& control) const;
    // The smallest client area, in design pixels above the controls aligned along the
    // bottom, that the window can be sized to; a smaller window grows to it at once.
    void SetMinClientSize(int width, int height);

    void Show();
    // Hides the form; closing the main form ends the message loop.
    void Close();
    bool WasShown() const { return shown_; }

    void AddHook(TFormHook* hook) { hooks_.push_back(hook); }
    void RemoveHook(TFormHook* hook);

    // Run by CreateForm and FormDeleter around the life of a derived form.
    void AfterConstruction();
    void BeforeDestruction();

protected:
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void CenterOnScreen();
    void Activated(bool active, bool minimized);
    SIZE MinWindowSize();

    TPosition position_ = TPosition::poDesigned;
    TWindowState windowState_ = TWindowState::wsNormal;
    UniqueFont font_;
    std::unordered_map<UINT, TMessageHandler> messageHandlers_;
    std::vector<TFormHook*> hooks_;
    std::unique_ptr<TToolTips> toolTips_;
    SIZE minClient_{0, 0};
    TWinControl* activeControl_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool shown_ = false;
    bool destroying_ = false;
};

// Deletes a form after its OnDestroy (and its hooks) ran.
struct FormDeleter {
    void operator()(TForm* form) const;
};
template <typename T>
using FormPtr = std::unique_ptr<T, FormDeleter>;

// Constructs a form and runs its OnCreate.
template <typename T, typename... Args>
FormPtr<T> CreateForm(Args&&... args) {
    FormPtr<T> form(new T(std::forward<Args>(args)...));
    form->AfterConstruction();
    return form;
}

// Runs an event; an exception leaving it is shown, not passed on.
void CallEvent(const TNotifyEvent& event);

}  // namespace framework
