/*
 * Reading and writing import files with waits for locks: the shared wait settings pace both
 * directions, and each wait starts its clock at the first failed attempt through WaitSince. A read
 * that finds no text while the file still exists counts as locked (code 5) and is retried until
 * lockWait runs out; then the user is asked whether to keep waiting, and Cancel throws through
 * framework::Abort. A write that keeps failing past writeRetry goes to a new temporary file
 * instead, and the user is told both names.
 */
#include "ini/file_primitives.h"

#include <chrono>
#include <thread>

#include "framework/exceptions.h"
#include "framework/file_names.h"
#include "framework/message_box.h"
#include "ini/date_time.h"
#include "ini/file_system.h"
#include "ini/file_waits.h"

namespace ini {
namespace {

using Clock = std::chrono::steady_clock;

// A function-local static, created on first use; SetFileWaits overwrites it in place, so every
// later wait reads the new values.
FileWaits& Waits() {
    static FileWaits waits;
    return waits;
}

// Measures from the first failed attempt.
class WaitSince {
public:
    // True when the wait has lasted longer than limit; the first call starts it.
    bool Exceeded(std::chrono::milliseconds limit) {
        const auto now = Clock::now();
        if (!started_) {
            started_ = true;
            start_ = now;
            return false;
        }
        // Example: with a limit of 2000 ms and the first failure at 0 ms, a call at 1500 ms gives
        // false and one at 2100 ms gives true; once true, every later call stays true.
        return now - start_ > limit;
    }
private:
    bool started_ = false;
    Clock::time_point start_;
};

void PauseBeforeRetry() {
    // A zero pause retries at once, without sleeping.
    if (Waits().retryPause.count() > 0) std::this_thread::sleep_for(Waits().retryPause);
}

bool AskToWaitOn(const std::string& fileName) {
    framework::MessageBoxRequest box;
    box.text = "Zbiór " + fileName + " jest chwilowo zablokowany.\nNależy czekać ...";
    box.caption = "Confirm";
    box.flags = framework::mb::kOkCancel | framework::mb::kIconQuestion;
    return framework::ShowMessageBoxRequest(box) == framework::mb::kIdOk;
}

void TellSavedElsewhere(const std::string& fileName, const std::string& tempName) {
    framework::MessageBoxRequest box;
    box.caption = framework::ExtractFileName(SystemFiles().ExecutablePath());
    box.text = "Program nie może zapisać pliku: " + fileName +
               " ! \nPlik zostanie zapisany po inną nazwą w katalogu tymczasowym. ";
    box.flags = framework::mb::kOk | framework::mb::kIconError;
    framework::ShowMessageBoxRequest(box);

    box.caption = "Proszę zanotować: ";
    box.text = "Nowa nazwa pliku: " + tempName + " .\nWłaściwa nazwa pliku: " + fileName +
               " .\nPo usunięciu przyczyny blokady pliku należy zapamiętany plik skopiować pod właściwą nazwą.";
    framework::ShowMessageBoxRequest(box);
}

}  // namespace

const FileWaits& CurrentFileWaits() { return Waits(); }
void SetFileWaits(const FileWaits& waits) { Waits() = waits; }

std::optional<FileStamp> FileStampOf(const std::string& fileName) { return SystemFiles().Stamp(fileName); }

ReadResult OpenForReading(const std::string& fileName) {
    FileSystem& files = SystemFiles();
    ReadResult result;
    if (!files.IsFile(fileName)) return result;
    WaitSince wait;
    for (;;) {
        // One round: attempts until the file opens, vanishes or the wait runs out; after
        // the user's OK a round is a single attempt, the wait still counted from the start.
        for (;;) {
            result.text = files.ReadShared(fileName);
            if (result.text) {
                result.code = 0;
                return result;
            }
            if (!files.IsFile(fileName)) {
                result.code = 2;
                return result;
            }
            result.code = 5;
            if (wait.Exceeded(Waits().lockWait)) break;
            PauseBeforeRetry();
        }
        if (!AskToWaitOn(fileName)) framework::Abort();
        // A file that vanished while the question was shown returns code 5 from the last failed
        // attempt, not 2.
        if (!files.IsFile(fileName)) return result;
    }
}

bool SaveStreamSafely(std::string_view image, const std::string& fileName) {
    FileSystem& files = SystemFiles();
    WaitSince wait;
    for (;;) {
        // An existing file is written over, a missing one created, on every attempt.
        const bool written = files.IsFile(fileName) ? files.WriteExisting(fileName, image)
                                                    : files.CreateAndWrite(fileName, image);
        if (written) return true;
        if (wait.Exceeded(Waits().writeRetry)) break;
        PauseBeforeRetry();
    }
    // Returning false tells SaveFile to keep its old stamp, as the named file was not written.
    const std::string tempName = files.CreateTempFile("fri");
    TellSavedElsewhere(fileName, tempName);
    files.ReplaceContents(tempName, image);
    return false;
}

}  // namespace ini
