// The Windows file system of the INI engine. Reads and in-place writes let other
// programs read and write the file meanwhile; a new file is created without sharing.
// An in-place write is all or nothing (see file_system.h).
#include <windows.h>

#include "framework/exceptions.h"
#include "framework/files.h"
#include "framework/win_handles.h"
#include "ini/file_system.h"
#include "ini/ini_file_ex.h"

namespace ini {
namespace {

using framework::UniqueFile;

// Closing a written file can still report a failed write: its answer counts.
bool CloseChecked(UniqueFile& file) { return CloseHandle(file.Release()) != 0; }

bool WriteAll(HANDLE file, std::string_view data) {
    while (!data.empty()) {
        const DWORD chunk = data.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(data.size());
        DWORD written = 0;
        if (!WriteFile(file, data.data(), chunk, &written, nullptr) || written == 0) return false;
        data.remove_prefix(written);
    }
    return true;
}

// The rest of the file from the current position; none when a read fails before the end.
// Read straight into the text, sized for the whole file and one byte more, so that the
// end shows without another buffer (a 1 MB zeroed buffer per file cost more than the read).
std::optional<std::string> ReadToEnd(HANDLE file) {
    std::string text;
    LARGE_INTEGER size;
    const bool sized = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < (1LL << 40);
    text.resize(sized ? static_cast<size_t>(size.QuadPart) + 1 : 1 << 16);
    size_t filled = 0;
    for (;;) {
        if (filled == text.size()) text.resize(text.size() * 2);
        const size_t room = text.size() - filled;
        const DWORD chunk = room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room);
        DWORD read = 0;
        if (!ReadFile(file, text.data() + filled, chunk, &read, nullptr)) return std::nullopt;
        if (read == 0) {
            text.resize(filled);
            return text;
        }
        filled += read;
    }
}

bool SeekToStart(HANDLE file) {
    LARGE_INTEGER zero{};
    return SetFilePointerEx(file, zero, nullptr, FILE_BEGIN) != 0;
}

bool SetSize(HANDLE file, size_t size) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

LocalTime FromSystemTime(const SYSTEMTIME& st) {
    LocalTime t;
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day = st.wDay;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.milliseconds = st.wMilliseconds;
    return t;
}

class Win32FileSystem final : public FileSystem {
public:
    bool IsFile(const std::string& name) override {
        return framework::FileExists(name);
    }

    std::optional<FileStamp> Stamp(const std::string& name) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return std::nullopt;
        FileStamp stamp;
        stamp.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        stamp.lastWrite = static_cast<int64_t>((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                               data.ftLastWriteTime.dwLowDateTime);
        return stamp;
    }

    std::optional<std::string> ReadShared(const std::string& name) override {
        UniqueFile file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!file) return std::nullopt;
        return ReadToEnd(file.Get());
    }

    bool WriteExisting(const std::string& name, std::string_view image) override {
        UniqueFile file(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        // The old contents are kept to be put back; the size is set before any byte is
        // written, so a size that cannot be set (a mapped view) leaves the file as it was.
        const std::optional<std::string> old = ReadToEnd(file.Get());
        if (!old || !SetSize(file.Get(), image.size())) return false;
        if (SeekToStart(file.Get()) && WriteAll(file.Get(), image) && CloseChecked(file)) return true;
        if (file && SeekToStart(file.Get()) && WriteAll(file.Get(), *old)) SetSize(file.Get(), old->size());
        return false;
    }

    bool CreateAndWrite(const std::string& name, std::string_view image) override {
        UniqueFile file(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        return file && WriteAll(file.Get(), image) && CloseChecked(file);
    }

    std::string CreateTempFile(const std::string& prefix) override {
        char dir[1024];
        const DWORD n = GetTempPathA(sizeof dir, dir);
        char name[1024];
        if (n == 0 || n >= sizeof dir || GetTempFileNameA(dir, prefix.c_str(), 0, name) == 0)
            throw framework::Exception("Nie można utworzyć pliku tymczasowego.");
        return name;
    }

    void ReplaceContents(const std::string& name, std::string_view image) override {
        if (!CreateAndWrite(name, image)) throw framework::Exception("Błąd zapisu pliku: " + name);
    }

    LocalTime Now() override {
        SYSTEMTIME st;
        GetLocalTime(&st);
        return FromSystemTime(st);
    }

    std::string ExecutablePath() override { return framework::ExeFileName(); }

    std::unique_ptr<ProfileIni> OpenProfile(const std::string& name) override {
        return std::make_unique<tIniFileEx>(name);
    }
};

}  // namespace

FileSystem& PlatformFiles() {
    static Win32FileSystem files;
    return files;
}

}  // namespace ini
