#pragma once
// The application object: title, program path and arguments, the forms it owns, the
// message loop and the display of errors that leave an event handler.
//
// Run() shows the main form, dispatches messages until the main form is closed
// (Terminate), then runs the termination procedures (framework/terminate_procs.h).
// The forms stay alive until DestroyForms(), so a caller can shut other modules down
// between the end of the loop and the destruction of the windows.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/form.h"

namespace framework {

class OleSession;

class TApplication {
public:
    // COM for the system dialogs, common controls, the command line.
    void Initialize();
    void Finalize();

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // ParamStr(0) is the program's full path; 1..ParamCount() the arguments.
    int ParamCount() const { return static_cast<int>(params_.size()); }
    std::string ParamStr(int index) const;
    std::string ExeName() const;
    // Replaces the arguments (tests).
    void SetParams(std::vector<std::string> params) { params_ = std::move(params); }

    // Constructs a form owned by the application; the first one is the main form.
    template <typename T, typename... Args>
    T* CreateForm(Args&&... args) {
        FormPtr<T> form = framework::CreateForm<T>(std::forward<Args>(args)...);
        T* raw = form.get();
        forms_.push_back(FormPtr<TForm>(form.release()));
        if (!mainForm_) mainForm_ = raw;
        return raw;
    }
    TForm* MainForm() const { return mainForm_; }
    // Destroys the forms, the last created first.
    void DestroyForms();

    void Run();
    void Terminate();
    bool Terminated() const { return terminated_ || quitPosted_; }
    // Dispatches the messages waiting in the queue.
    void ProcessMessages();
    // Drops the keyboard and mouse input waiting in the queue, and the button clicks
    // posted to the program's windows (BM_CLICK): what was typed or clicked while a
    // command kept the windows disabled must not run after it.
    static void DiscardQueuedInput();

    // The form of this program that was activated last (see TForm::OnActivate).
    TForm* ActiveForm() const { return activeForm_; }
    void SetActiveForm(TForm* form) { activeForm_ = form; }
    // The window that owns a message box or dialog: the active window, else the main form.
    HWND DialogOwner() const;

    // To be called inside a catch block: shows the error unless it is a silent abort.
    void HandleException();
    void ShowException(const std::string& message);

private:
    bool ProcessMessage(MSG& msg);

    std::string title_;
    std::vector<std::string> params_;
    std::vector<FormPtr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    bool terminated_ = false;
    bool quitPosted_ = false;
    std::unique_ptr<OleSession> ole_;
};

TApplication& Application();

// Shows the exception being handled (inside a catch block); EAbort stays silent.
void HandleEventException();

}  // namespace framework
