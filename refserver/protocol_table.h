#pragma once
// The reference server's own table of the protocol's numbers, written from the protocol
// rather than taken from the program's link, so that the two sides check each other. The
// names are the link's (formserver/protocol.h).
#include <cstdint>

namespace refserver::protocol {

enum class Request : uint8_t {
    kVersion = 0,
    kCreate = 1,
    kRelease = 2,
    kShow = 3,
    kClientExit = 4,
    kSendFields = 5,
    kReadFields = 6,
    kPrintDirect = 8,
    kTaxScale = 9,
    kDialogPrintUpToVersion3 = 9,
    kModified = 10,
    kPageRange = 11,
    kDialogPrintPoll = 12,
    kDialogPrint = 13,
    kReadErrors = 17,
    kShowPoll = 18,
};

namespace data_flags {
constexpr uint8_t kAutoFormat = 1;
constexpr uint8_t kCalculate = 2;
constexpr uint8_t kErrorLevel = 4;
}  // namespace data_flags

namespace show_flags {
constexpr int32_t kHideSave = 16;
constexpr int32_t kNoWait = 0x20;
constexpr int32_t kReadOnly = 64;
constexpr int32_t kSaveQuery = 128;
}  // namespace show_flags

}  // namespace refserver::protocol
