#pragma once
// How long the INI engine waits on other programs' files. The defaults are the shipped
// values; tests shorten them.
#include <chrono>

namespace ini {

struct FileWaits {
    // Silent attempts to open a locked file for reading before the user is asked.
    std::chrono::milliseconds lockWait{30000};
    // Silent attempts to write a locked file before the data go to a temporary file.
    std::chrono::milliseconds writeRetry{10000};
    // A reused document's file is looked at at most this often; by default at every
    // reuse, as a look costs far less than a stale document.
    std::chrono::milliseconds freshness{0};
    // Pause between two attempts, so a wait does not spin on the file system.
    std::chrono::milliseconds retryPause{10};
};

const FileWaits& CurrentFileWaits();
void SetFileWaits(const FileWaits& waits);

// Sets waits for the lifetime of the object (tests).
class ScopedFileWaits {
public:
    explicit ScopedFileWaits(const FileWaits& waits) : previous_(CurrentFileWaits()) { SetFileWaits(waits); }
    ~ScopedFileWaits() { SetFileWaits(previous_); }
    ScopedFileWaits(const ScopedFileWaits&) = delete;
    ScopedFileWaits& operator=(const ScopedFileWaits&) = delete;
private:
    FileWaits previous_;
};

}  // namespace ini
