// The server side of the form-server protocol: message 1033, the request code in bits
// 0-7 of wParam and a flags byte in bits 8-15, lParam either a whole form handle or a
// form handle (low word) and an atom (high word). Texts arrive in atoms or atom chains
// that stay the client's; answered texts go out as new chains that the client deletes.
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "refserver/atoms.h"
#include "refserver/printout.h"
#include "refserver/protocol_table.h"
#include "refserver/server.h"
#include "refserver/server_windows.h"

namespace refserver {
namespace {

struct Request {
    HWND window;
    unsigned code;
    unsigned flags;
    WPARAM wParam;
    LPARAM lParam;
    uint16_t low() const { return LOWORD(lParam); }
    uint16_t high() const { return HIWORD(lParam); }
    int32_t whole() const { return static_cast<int32_t>(lParam); }
};

struct Outcome {
    Outcome(LRESULT a = 0) : answer(a) {}
    Outcome(LRESULT a, std::string t, int p) : answer(a), hasText(true), text(std::move(t)), pieces(p) {}
    LRESULT answer;
    bool hasText = false;
    std::string text;
    int pieces = 0;
};

Outcome WithText(LRESULT answer, const ReceivedText& received) {
    return Outcome(answer, received.text, received.pieces);
}

bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

unsigned PageOr(const std::string& line, unsigned otherwise) {
    return line.empty() ? otherwise : static_cast<unsigned>(std::strtoul(line.c_str(), nullptr, 10));
}

std::string LineAt(const std::vector<std::string>& lines, size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

Script& FreshScript() {
    RefreshScript(TheServer().config);
    return TheServer().config.script;
}

// Answers a text as a chain; 0 when there is none.
Outcome AnswerChain(const std::string& text) {
    ATOM first = MakeChain(text);
    return Outcome(first, text, static_cast<int>(text.size() / 240 + (text.size() % 240 ? 1 : 0)));
}

// 1: lines symbol, identifier, "3" -> new form handle (0 = refused).
// With EndAtCreate, that create finds the server ending: answered 0 as its windows go.
Outcome Create(const Request& r) {
    ReceivedText payload = ReadText(r.high());
    Script& script = FreshScript();
    if (script.endAtCreate && ++TheServer().creates == script.endAtCreate) {
        EndServer();
        return WithText(0, payload);
    }
    if (script.refuseCreate || r.high() == 0) return WithText(0, payload);
    auto lines = SplitLines(payload.text);
    Form& form = TheServer().forms.Create(LineAt(lines, 0), LineAt(lines, 1));
    return WithText(form.handle, payload);
}

// 2: lParam form handle -> 0 released, 1 refused. An unknown handle counts as released.
Outcome Release(const Request& r) {
    if (FreshScript().refuseRelease) return {1};
    if (Form* form = TheServer().forms.Find(r.whole())) {
        if (form->showWindow) DestroyWindow(form->showWindow);
        TheServer().forms.Remove(r.whole());
    }
    return {0};
}

// 3: form (low), lines caption, owner handle, show flags -> low word of the show window.
Outcome Show(const Request& r) {
    ReceivedText payload = ReadText(r.high());
    Server& server = TheServer();
    Script& script = FreshScript();
    if (server.refusedShows < script.refuseShow) {
        ++server.refusedShows;
        return WithText(0, payload);
    }
    auto lines = SplitLines(payload.text);
    HWND window = OpenFormWindow(r.low(), LineAt(lines, 0), std::atoi(LineAt(lines, 2).c_str()));
    return WithText(LOWORD(reinterpret_cast<UINT_PTR>(window)), payload);
}

// 4: the client is leaving; the server ends with it when no client has a form open or
// has asked anything lately (another client may be between two forms).
Outcome ClientExit(const Request&) {
    if (TheServer().config.quitOnClientExit) EndWhenIdle();
    return {0};
}

// 5 + 256 * data flags: form (low), chain of field lines. Flag 2 (calculate) applies
// the [calc] values; the form counts as modified when they changed something.
Outcome SendFields(const Request& r) {
    ReceivedText received = ReadText(r.high());
    if (Form* form = TheServer().forms.Find(r.low())) {
        form->fields = received.text;
        const bool calculate = r.flags & protocol::data_flags::kCalculate;
        form->modified = calculate && SetFieldValues(form->fields, FreshScript().calc);
    }
    return WithText(0, received);
}

// 6 (262 = converting read): form (low) -> chain of the field lines, 0 = none.
Outcome ReadFields(const Request& r) {
    Form* form = TheServer().forms.Find(r.low());
    if (!form) return {};
    if (FreshScript().breakFieldAnswer) return Outcome(MakeBrokenChain(form->fields), form->fields, 1);
    return AnswerChain(form->fields);
}

// 8: form (low), lines owner, first page, last page, caption [, silent, printer index].
Outcome PrintDirect(const Request& r) {
    ReceivedText payload = ReadText(r.high());
    Form* form = TheServer().forms.Find(r.low());
    if (!form) return WithText(0, payload);
    auto lines = SplitLines(payload.text);
    PrintJob job{LineAt(lines, 3), PageOr(LineAt(lines, 1), 1), PageOr(LineAt(lines, 2), 999), false,
                 LineAt(lines, 4), LineAt(lines, 5)};
    const std::string& refused = FreshScript().refusePrint;
    if (!refused.empty() && job.caption == refused) return WithText(0, payload);
    return WithText(WritePrintout(TheServer().config.spoolDir, *form, job).empty() ? 0 : 1, payload);
}

PrintJob DialogJob(const std::vector<std::string>& lines) {
    PrintJob job;
    job.caption = LineAt(lines, 3);
    job.firstPage = PageOr(LineAt(lines, 1), 1);
    job.lastPage = PageOr(LineAt(lines, 2), job.firstPage);
    job.throughDialog = true;
    return job;
}

// Four lines: owner handle, first page or empty, last page or empty, caption.
bool IsDialogPrintPayload(const std::vector<std::string>& lines) {
    auto pageOrEmpty = [](const std::string& line) { return line.empty() || IsNumber(line); };
    return lines.size() == 4 && IsNumber(lines[0]) && pageOrEmpty(lines[1]) && pageOrEmpty(lines[2]);
}

// 9: form (low), chain of tax-scale lines; for servers of version 3 or lower also the
// dialog print (its payload told apart by its four lines), answered when the dialog is
// done: first page (low), last page (high), 0 = not printed.
Outcome TaxScaleOrDialogPrint(const Request& r) {
    ReceivedText received = ReadText(r.high());
    Form* form = TheServer().forms.Find(r.low());
    auto lines = SplitLines(received.text);
    if (TheServer().config.version <= 3 && IsDialogPrintPayload(lines)) {
        if (!form || form->dialogRunning) return WithText(0, received);
        FreshScript();
        form->dialogRunning = true;
        form->lastRange = 0;
        const int32_t handle = form->handle;
        if (!OpenPrintDialog(handle, DialogJob(lines))) form->dialogRunning = false;
        MSG msg;
        for (;;) {
            form = TheServer().forms.Find(handle);
            if (!form || !form->dialogRunning) break;
            if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return WithText(form ? form->lastRange : 0, received);
    }
    if (form) form->taxScale = received.text;
    return WithText(0, received);
}

// 10: lParam form handle -> 1 when its data were changed.
Outcome Modified(const Request& r) {
    Form* form = TheServer().forms.Find(r.whole());
    return {form && form->modified ? 1 : 0};
}

// 11: lParam form handle -> range of its last dialog print, 0 = none.
Outcome PageRange(const Request& r) {
    Form* form = TheServer().forms.Find(r.whole());
    return {form ? static_cast<LRESULT>(form->lastRange) : 0};
}

// 12 (version 4+): lParam form handle -> 1 when no dialog print is going on.
Outcome PrintPoll(const Request& r) {
    Form* form = TheServer().forms.Find(r.whole());
    return {form && form->dialogRunning ? 0 : 1};
}

// 13 (version 4+): form (low), the four lines of the dialog print -> 1 accepted; the
// dialog opens once the request has returned.
Outcome DialogPrint(const Request& r) {
    ReceivedText payload = ReadText(r.high());
    Form* form = TheServer().forms.Find(r.low());
    if (!form || form->dialogRunning) return WithText(0, payload);
    FreshScript();
    form->dialogRunning = true;
    form->lastRange = 0;
    TheServer().pendingDialogs[form->handle] = DialogJob(SplitLines(payload.text));
    PostMessageA(r.window, kOpenPrintDialog, static_cast<WPARAM>(form->handle), 0);
    return WithText(1, payload);
}

// 17: form (low) -> chain of the error lines ([errors] of the settings), 0 = none.
Outcome ReadErrors(const Request& r) {
    if (!TheServer().forms.Find(r.low())) return {};
    std::string text;
    for (const auto& line : FreshScript().errors) text += line + "\r\n";
    return AnswerChain(text);
}

// 18 (version 6+): lParam the 16-bit show window -> 1 while that form is still shown.
Outcome ShowPoll(const Request& r) {
    Form* form = TheServer().forms.FindByShowWindow(LOWORD(r.lParam));
    return {form && IsWindowVisible(form->showWindow) ? 1 : 0};
}

Outcome Dispatch(const Request& r) {
    const int version = TheServer().config.version;
    using Code = protocol::Request;
    switch (static_cast<Code>(r.code)) {
        case Code::kVersion: return {version};
        case Code::kCreate: return Create(r);
        case Code::kRelease: return Release(r);
        case Code::kShow: return Show(r);
        case Code::kClientExit: return ClientExit(r);
        case Code::kSendFields: return SendFields(r);
        case Code::kReadFields: return ReadFields(r);
        case Code::kPrintDirect: return PrintDirect(r);
        case Code::kTaxScale: return TaxScaleOrDialogPrint(r);
        case Code::kModified: return Modified(r);
        case Code::kPageRange: return PageRange(r);
        case Code::kDialogPrintPoll: return version >= 4 ? PrintPoll(r) : Outcome{};
        case Code::kDialogPrint: return version >= 4 ? DialogPrint(r) : Outcome{};
        case Code::kReadErrors: return ReadErrors(r);
        case Code::kShowPoll: return version >= 6 ? ShowPoll(r) : Outcome{};
        default: return {};
    }
}

}  // namespace

LRESULT HandleRequest(HWND window, WPARAM wParam, LPARAM lParam) {
    Request request{window, static_cast<unsigned>(wParam & 0xFF), static_cast<unsigned>((wParam >> 8) & 0xFF), wParam,
                    lParam};
    if (request.code != static_cast<unsigned>(protocol::Request::kClientExit)) TheServer().lastRequestTick = GetTickCount64();
    Outcome outcome = Dispatch(request);
    if (TheServer().log) {
        std::string line = std::to_string(request.code) + " wparam=" + std::to_string(wParam) +
                           " lo=" + std::to_string(request.low()) + " hi=" + std::to_string(request.high()) +
                           " answer=" + std::to_string(static_cast<long long>(outcome.answer));
        if (outcome.hasText)
            line += " pieces=" + std::to_string(outcome.pieces) + " text=" + EscapeLogText(outcome.text);
        TheServer().log->Write(line);
    }
    return outcome.answer;
}

void EndWhenIdle() {
    Server& server = TheServer();
    if (server.windows.empty()) return;
    KillTimer(server.windows[0], kQuitCheckTimer);
    if (!server.forms.Empty()) return;  // that client's own exit will come
    const ULONGLONG quiet = GetTickCount64() - server.lastRequestTick;
    if (server.lastRequestTick == 0 || quiet >= server.config.clientQuietMs) {
        EndServer();
        return;
    }
    SetTimer(server.windows[0], kQuitCheckTimer, static_cast<UINT>(server.config.clientQuietMs - quiet), nullptr);
}

void StartDialogPrint(int32_t handle) {
    auto& pending = TheServer().pendingDialogs;
    auto found = pending.find(handle);
    if (found == pending.end()) return;
    PrintJob job = found->second;
    pending.erase(found);
    Form* form = TheServer().forms.Find(handle);
    if (form && !OpenPrintDialog(handle, job)) form->dialogRunning = false;
}

void FinishDialogPrint(int32_t handle, bool print, unsigned firstPage, unsigned lastPage, const PrintJob& job) {
    Form* form = TheServer().forms.Find(handle);
    if (!form) return;
    form->dialogRunning = false;
    form->lastRange = 0;
    if (!print) return;
    PrintJob printed = job;
    printed.firstPage = firstPage;
    printed.lastPage = lastPage;
    if (!WritePrintout(TheServer().config.spoolDir, *form, printed).empty())
        form->lastRange = MAKELONG(firstPage & 0xFFFF, lastPage & 0xFFFF);
}

}  // namespace refserver
