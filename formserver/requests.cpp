// The requests that need no wait: create, release, data both ways, direct print,
// page range and the modified state.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "formserver/atom_chain.h"
#include "formserver/global_atom_table.h"
#include "formserver/link_state.h"
#include "formserver/payload.h"

namespace formserver {
namespace {

using detail::MakeParam;
using detail::Request;
using detail::SendRequest;
using detail::State;

constexpr int32_t kChainFailed = -1;  // never a text's length

// Sends a text as a chain with the request code and flags; the text's length, or
// kChainFailed when the chain could not be stored exactly (then nothing is sent).
int32_t SendChain(Request code, uint8_t flags, ServerForm form, const std::string& text) {
    // Declared before packing, so every atom made, even on a failure halfway, is deleted on
    // return, which comes only after SendRequest has returned.
    OwnedAtoms atoms(GlobalAtoms());
    auto first = PackAtomChain(GlobalAtoms(), text, atoms.List());
    if (!first) return kChainFailed;
    // The form number goes in the low word and the chain's first atom in the high word; MakeParam
    // keeps 16 bits of each.
    SendRequest(code, MakeParam(static_cast<uint32_t>(form), *first), flags);
    return static_cast<int32_t>(text.size());
}

int32_t ReadChain(Request code, uint8_t flags, ServerForm form, char* buffer, int32_t capacity) {
    if (!buffer) return 0;
    // A negative capacity counts as no room at all.
    const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
    // The low word of the answer is the first atom of the answer's chain; 0 means the answer
    // carried no text.
    const Atom first = LOWORD(SendRequest(code, MakeParam(static_cast<uint32_t>(form), 0), flags));
    if (first == 0) {
        // The buffer is emptied only when it has room for the NUL.
        if (room > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<int32_t>(UnpackAtomChain(GlobalAtoms(), first, buffer, room));
}

AnswerText ReadChainText(Request code, uint8_t flags, ServerForm form) {
    const Atom first = LOWORD(SendRequest(code, MakeParam(static_cast<uint32_t>(form), 0), flags));
    if (first == 0) return {};
    // Reading deletes every atom of the chain it reaches.
    ChainText chain = ReadAtomChain(GlobalAtoms(), first);
    return {std::move(chain.text), chain.whole};
}

uint8_t ConvertFlags(bool convert) { return convert ? protocol::kConvertFields : 0; }

std::string PageOr(uint16_t page, const char* otherwise) {
    // Page 0 means no page was given and takes the default text, "1" for the first page and "999"
    // for the last.
    return page > 0 ? std::to_string(page) : otherwise;
}

}  // namespace

ServerForm CreateServerForm(const std::string& symbol, const std::string& identifier) {
    detail::BusySection busy;
    detail::CheckServerWindow();
    // The server is started only when the stored window is gone and no window of the class in use
    // exists.
    if (!State().serverWindow) StartFormServer();
    if (!State().serverWindow) return 0;
    detail::LinePayload payload({symbol, identifier, "3"});
    // A refused atom or a case clash means nothing is sent.
    if (!payload.Ok()) return 0;
    // The low word of lParam is 0 and the high word carries the payload atom.
    const auto form = static_cast<ServerForm>(SendRequest(Request::kCreate, MakeParam(0, payload.Get())));
    // A form is recorded only while the list exists, from InitFormServerLink to the shutdown, and
    // the shutdown releases the recorded forms.
    if (form != 0 && State().openForms) State().openForms->push_back(form);
    return form;
}

bool ReleaseServerForm(ServerForm form) {
    // A nonzero answer counts as a refusal: the form stays in the list, so the shutdown tries to
    // release it again.
    if (SendRequest(Request::kRelease, static_cast<LPARAM>(form)) != 0) return false;
    if (auto* open = State().openForms.get()) {
        auto found = std::find(open->begin(), open->end(), form);
        // Only the first matching entry is removed.
        if (found != open->end()) open->erase(found);
    }
    return true;
}

int32_t SendFormFields(ServerForm form, const std::string& text, uint8_t dataFlags) {
    // Without a server window or a form nothing is sent and the result is 0, not kChainFailed.
    if (!State().serverWindow || form == 0) return 0;
    return SendChain(Request::kSendFields, dataFlags, form, text);
}

int32_t SendTaxScale(ServerForm form, const std::string* text) {
    if (!text) return 0;
    return SendChain(Request::kTaxScale, 0, form, *text);
}

int32_t ReadFormFields(ServerForm form, char* buffer, int32_t capacity, bool convert) {
    return ReadChain(Request::kReadFields, ConvertFlags(convert), form, buffer, capacity);
}

int32_t ReadFormErrors(ServerForm form, char* buffer, int32_t capacity) {
    return ReadChain(Request::kReadErrors, 0, form, buffer, capacity);
}

AnswerText ReadFormFieldsText(ServerForm form, bool convert) {
    return ReadChainText(Request::kReadFields, ConvertFlags(convert), form);
}

AnswerText ReadFormErrorsText(ServerForm form) { return ReadChainText(Request::kReadErrors, 0, form); }

bool PrintServerFormDirect(ServerForm form, const std::string& caption, HWND owner, uint16_t firstPage,
                           uint16_t lastPage, int silent, int32_t printerIndex) {
    if (!State().serverWindow) return false;
    detail::BusySection busy;
    // The owner window travels as its 16-bit handle written in decimal.
    const std::string ownerText = std::to_string(ToServerHandle16(owner));
    // Asked before the payload is built: a restart may run other code of the program.
    const bool extended = GetServerVersion() > 4;
    // The caption is line index 3, the line FitCaption may shorten.
    std::vector<std::string> lines{ownerText, PageOr(firstPage, "1"), PageOr(lastPage, "999"), caption};
    if (extended) {
        // Servers above version 4 get two more lines: silent and the printer index.
        lines.push_back(std::to_string(silent));
        lines.push_back(std::to_string(printerIndex));
    }
    detail::LinePayload payload(std::move(lines), 3);
    if (!payload.Ok()) return false;
    return SendRequest(Request::kPrintDirect, MakeParam(static_cast<uint32_t>(form), payload.Get())) != 0;
}

bool GetServerPageRange(ServerForm form, uint16_t& firstPage, uint16_t& lastPage) {
    if (!State().serverWindow) return false;
    const auto answer = static_cast<DWORD>(SendRequest(Request::kPageRange, static_cast<LPARAM>(form)));
    // A zero answer is a failure. Otherwise the low word is the first page and the high word the
    // last: 0x00050002 gives pages 2 to 5.
    if (answer == 0) return false;
    firstPage = LOWORD(answer);
    lastPage = HIWORD(answer);
    return true;
}

uint16_t IsServerFormModified(ServerForm form) {
    if (!State().serverWindow) return 0;
    // Only the low word of the answer is returned.
    return LOWORD(SendRequest(Request::kModified, static_cast<LPARAM>(form)));
}

}  // namespace formserver
