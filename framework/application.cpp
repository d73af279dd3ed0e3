/*
 * Implements the application singleton. Initialize opens the OLE session, registers the common
 * controls and keeps the command-line arguments without the program name. Run shows the main form
 * and loops on GetMessageA until a quit message sets terminated_, then calls the termination
 * procedures; Terminate posts that quit message once. ProcessMessages and DiscardQueuedInput work
 * on the queue between commands. HandleException routes errors that leave event handlers to an
 * error box owned by DialogOwner. Finalize destroys the forms before it ends the OLE session.
 */
#include "framework/application.h"

#include <commctrl.h>

#include <exception>
#include <utility>

#include "framework/command_line.h"
#include "framework/exceptions.h"
#include "framework/files.h"
#include "framework/message_box.h"
#include "framework/ole_session.h"
#include "framework/message_pump.h"
#include "framework/terminate_procs.h"

namespace framework {

// A function-local static is built on the first call and shared by every later caller.
TApplication& Application() {
    static TApplication application;
    return application;
}

void TApplication::Initialize() {
    ole_ = std::make_unique<OleSession>();
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    std::vector<std::string> arguments = SplitCommandLine(GetCommandLineA());
    // ParamStr(0) comes from ExeName instead, so argument 1 must sit at params_[0].
    if (!arguments.empty()) arguments.erase(arguments.begin());  // the program's own name
    params_ = std::move(arguments);
}

void TApplication::Finalize() {
    DestroyForms();
    ole_.reset();
}

std::string TApplication::ParamStr(int index) const {
    if (index == 0) return ExeName();
    // Example: with two arguments, ParamStr(2) returns params_[1], while ParamStr(3) and
    // ParamStr(-1) return an empty string.
    if (index < 1 || index > ParamCount()) return std::string();
    return params_[static_cast<size_t>(index - 1)];
}

std::string TApplication::ExeName() const { return ExeFileName(); }

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        // The form is taken out of forms_ before it is destroyed, and mainForm_ is cleared so it
        // never points at a freed form.
        FormPtr<TForm> form = std::move(forms_.back());
        forms_.pop_back();
        if (form.get() == mainForm_) mainForm_ = nullptr;
        form.reset();
    }
}

HWND TApplication::DialogOwner() const {
    HWND active = GetActiveWindow();
    if (active) return active;
    return mainForm_ ? mainForm_->Handle() : nullptr;
}

bool TApplication::ProcessMessage(MSG& msg) {
    // WM_QUIT is never dispatched; it only ends the loop.
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    DispatchQueuedMessage(msg);
    return true;
}

// The application's loop ends on a quit message: this one takes it over rather than
// posting it again, and stops there.
void TApplication::ProcessMessages() {
    MessagePump pump;
    while (!terminated_ && pump.DispatchOne()) {
    }
    if (pump.QuitTaken()) {
        pump.TakeQuit();
        terminated_ = true;
    }
}

void TApplication::DiscardQueuedInput() {
    // PeekMessage hands out WM_QUIT whatever the filter: it is put back for the loop.
    const std::pair<UINT, UINT> ranges[] = {{WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {BM_CLICK, BM_CLICK}};
    for (const auto& [first, last] : ranges) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, first, last, PM_REMOVE | PM_NOYIELD)) {
            if (msg.message == WM_QUIT) {
                // Returning right after posting it again keeps the loop from taking the same quit
                // message over and over.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
        }
    }
}

void TApplication::Run() {
    // The main form is shown only if nothing has shown it yet and no quit is already pending.
    if (mainForm_ && !mainForm_->WasShown() && !quitPosted_) mainForm_->Show();
    MSG msg;
    while (!terminated_) {
        // GetMessageA returns -1 on failure and 0 for WM_QUIT; a 0 still reaches ProcessMessage,
        // which sets terminated_.
        if (GetMessageA(&msg, nullptr, 0, 0) == -1) break;
        ProcessMessage(msg);
    }
    // This is also set when the loop ended on an error, so Terminated() is true while the
    // procedures run.
    terminated_ = true;
    CallTerminateProcs();
}

// The loop ends when it takes the quit message out of the queue, so that no quit
// message is left behind to end a message box shown during the shutdown.
void TApplication::Terminate() {
    // A second call posts nothing.
    if (quitPosted_) return;
    quitPosted_ = true;
    PostQuitMessage(0);
}

void TApplication::ShowException(const std::string& message) {
    // The text is cut at its first embedded NUL. A missing closing mark gets a period: "Brak
    // pliku" becomes "Brak pliku.", while "Gotowe!" stays as it is.
    std::string text = message.substr(0, message.find('\0'));
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
    MessageBoxRequest request;
    request.text = text;
    request.caption = title_;
    request.flags = mb::kOk | mb::kIconError;
    request.owner = DialogOwner();
    ShowMessageBoxRequest(request);
}

void TApplication::HandleException() {
    try {
        // Rethrowing the current exception lets the catch clauses sort it by type. Outside a catch
        // block, throw; calls std::terminate.
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("Nieznany błąd");
    }
}

void HandleEventException() { Application().HandleException(); }

}  // namespace framework
