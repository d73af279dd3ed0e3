#pragma once
// The numbers of the form-server protocol as the link speaks it: the request message,
// the request codes (bits 0-7 of wParam), the flags byte (bits 8-15) and the bits of the
// data flags (request 5) and show flags (request 3). The controller sets the flags, the
// link sends them; nothing else in the program writes these numbers.
#include <cstdint>

namespace formserver::protocol {

constexpr unsigned kRequestMessage = 0x0400 + 9;  // WM_USER + 9 = 1033

enum class Request : uint8_t {
    kVersion = 0,
    kCreate = 1,
    kRelease = 2,
    kShow = 3,
    kClientExit = 4,
    kSendFields = 5,   // + 256 x data flags
    kReadFields = 6,   // + 256 x kConvertFields when asked to convert
    kPrintDirect = 8,
    kTaxScale = 9,
    kDialogPrintUpToVersion3 = 9,  // the same code: a server of version 3 or lower prints with it
    kModified = 10,
    kPageRange = 11,
    kDialogPrintPoll = 12,
    kDialogPrint = 13,
    kReadErrors = 17,
    kShowPoll = 18,
};

// wParam of a request: the code in bits 0-7, the flags byte in bits 8-15.
constexpr uint32_t RequestWord(Request code, uint8_t flags = 0) {
    return static_cast<uint32_t>(code) + 256u * flags;
}

// The flags byte of request 6: the server converts the field lines it answers (262).
constexpr uint8_t kConvertFields = 1;

// Data flags: sent with the field lines (request 5).
namespace data_flags {
constexpr uint8_t kAutoFormat = 1;
constexpr uint8_t kCalculate = 2;
constexpr uint8_t kErrorLevel = 4;
}  // namespace data_flags

// Show flags: sent whole as the third line of a show (request 3). The link itself acts
// only on kNoWait.
namespace show_flags {
constexpr int32_t kHideSave = 16;
constexpr int32_t kNoWait = 0x20;
constexpr int32_t kReadOnly = 64;
constexpr int32_t kSaveQuery = 128;
}  // namespace show_flags

}  // namespace formserver::protocol
