// The native builds' file system: plain POSIX calls. Nothing is locked here, so every
// open either works or fails for good; there is no system profile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "framework/exceptions.h"
#include "framework/files.h"
#include "ini/file_system.h"

namespace ini {
namespace {

// Owns one descriptor and closes it at scope end; -1 means it holds none.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports whether closing (the last chance of a write error) worked.
    bool Close() {
        const int fd = fd_;
        // Marked closed before the close call, so the destructor never closes it a second time,
        // whatever close answers.
        fd_ = -1;
        return close(fd) == 0;
    }
private:
    int fd_;
};

// A write may take fewer bytes than asked, so the loop goes on from where it stopped and retries
// an interrupted call; empty data gives true without any call.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rest of the file; none when a read fails before the end. Read straight into the
// text, sized for the whole file and one byte more, so that the end shows without a copy.
std::optional<std::string> ReadToEnd(int fd) {
    std::string text;
    struct stat st{};
    // A file of 100 bytes gets 101 bytes of room: the read that returns 0 finds space left and
    // nothing is doubled. When fstat fails, the buffer starts at 64 KiB.
    text.resize(fstat(fd, &st) == 0 && st.st_size >= 0 ? static_cast<size_t>(st.st_size) + 1 : 1 << 16);
    size_t filled = 0;
    for (;;) {
        // Only a file that grew since fstat fills the buffer; doubling then makes room (101
        // becomes 202).
        if (filled == text.size()) text.resize(text.size() * 2);
        const ssize_t n = read(fd, text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        // End of file: the text is cut to what was read.
        if (n == 0) {
            text.resize(filled);
            return text;
        }
        filled += static_cast<size_t>(n);
    }
}

// Local civil time; milliseconds are truncated from nanoseconds (999999999 ns gives 999).
LocalTime FromTimespec(const timespec& ts) {
    tm parts{};
    localtime_r(&ts.tv_sec, &parts);
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    t.milliseconds = static_cast<int>(ts.tv_nsec / 1000000);
    return t;
}

class PosixFileSystem final : public FileSystem {
public:
    bool IsFile(const std::string& name) override {
        return framework::FileExists(name);
    }

    std::optional<FileStamp> Stamp(const std::string& name) override {
        struct stat st{};
        if (stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
        FileStamp stamp;
        stamp.size = static_cast<uint64_t>(st.st_size);
        // Whole nanoseconds, so that writes within the same second differ: 10 s and 5 ns give
        // 10000000005.
        stamp.lastWrite = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        return stamp;
    }

    std::optional<std::string> ReadShared(const std::string& name) override {
        // Nothing is locked here, so an open works or fails at once.
        Descriptor fd(open(name.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.valid()) return std::nullopt;
        return ReadToEnd(fd.get());
    }

    bool WriteExisting(const std::string& name, std::string_view image) override {
        Descriptor fd(open(name.c_str(), O_RDWR | O_CLOEXEC));
        if (!fd.valid()) return false;
        // The old contents are read first, to be put back if the write fails; this leaves the
        // position at the end. The size is set before any byte is written.
        const std::optional<std::string> old = ReadToEnd(fd.get());
        if (!old || ftruncate(fd.get(), static_cast<off_t>(image.size())) != 0) return false;
        // The read moved the position to the end, so it returns to the start before writing; the
        // close still counts, as a late write error shows there.
        if (lseek(fd.get(), 0, SEEK_SET) == 0 && WriteAll(fd.get(), image) && fd.Close()) return true;
        // After a close attempt the descriptor is gone and nothing is restored. Otherwise the old
        // bytes go back from the start and the size is reset, because the file was cut to the
        // image's size. The restore's own result is ignored, and false is returned either way.
        if (fd.valid() && lseek(fd.get(), 0, SEEK_SET) == 0 && WriteAll(fd.get(), *old))
            static_cast<void>(ftruncate(fd.get(), static_cast<off_t>(old->size())));
        return false;
    }

    bool CreateAndWrite(const std::string& name, std::string_view image) override {
        // O_TRUNC empties an existing file; 0666 is then narrowed by the process umask.
        Descriptor fd(open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        return fd.valid() && WriteAll(fd.get(), image) && fd.Close();
    }

    std::string CreateTempFile(const std::string& prefix) override {
        const char* dir = std::getenv("TMPDIR");
        // TMPDIR when it is set and not empty, else /tmp; mkstemp needs the six X's at the end.
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/" + prefix + "XXXXXX";
        // mkstemp replaces the X's in place, so it needs a writable, NUL-terminated copy.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkstemp creates the file; the descriptor closes at return, and an empty file stays under
        // the returned name.
        Descriptor fd(mkstemp(name.data()));
        if (!fd.valid()) throw framework::Exception("Nie można utworzyć pliku tymczasowego w katalogu " + pattern);
        return std::string(name.data());
    }

    void ReplaceContents(const std::string& name, std::string_view image) override {
        if (!CreateAndWrite(name, image)) throw framework::Exception("Błąd zapisu pliku: " + name);
    }

    LocalTime Now() override {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return FromTimespec(ts);
    }

    std::string ExecutablePath() override { return framework::ExeFileName(); }

    // There is no system profile on these builds, so the answer is always none.
    std::unique_ptr<ProfileIni> OpenProfile(const std::string&) override { return nullptr; }
};

}  // namespace

FileSystem& PlatformFiles() {
    // Built at the first call and shared by every later one.
    static PosixFileSystem files;
    return files;
}

}  // namespace ini
