/*
 * Files live in a map of name to text. Every write goes through Write, which checks writeFails,
 * replaces the whole text, moves the clock on by two seconds and stamps the name. Stamp pairs a
 * file's size with that stamp, and Now renders the clock as a date.
 */
#include "ini/memory_file_system.h"

#include "framework/exceptions.h"

namespace ini {
namespace {

// Seconds from 1 January 2001, 00:00, without months of different lengths: dates only
// have to differ and order as the writes did.
LocalTime TimeAt(int64_t seconds) {
    LocalTime t;
    // Years of 360 days and months of 30: 31194061 seconds give 2002-01-02 01:01:01.
    t.year = 2001 + static_cast<int>(seconds / (360 * 86400));
    const int64_t inYear = seconds % (360 * 86400);
    t.month = 1 + static_cast<int>(inYear / (30 * 86400));
    t.day = 1 + static_cast<int>(inYear % (30 * 86400) / 86400);
    t.hour = static_cast<int>(seconds % 86400 / 3600);
    t.minute = static_cast<int>(seconds % 3600 / 60);
    t.second = static_cast<int>(seconds % 60);
    return t;
}

}  // namespace

std::optional<FileStamp> MemoryFileSystem::Stamp(const std::string& name) {
    const auto file = files.find(name);
    if (file == files.end()) return std::nullopt;
    FileStamp stamp;
    stamp.size = file->second.size();
    // A file put straight into files, never through Write, reads with a stamp of 0.
    stamp.lastWrite = writtenAt_[name];
    return stamp;
}

std::optional<std::string> MemoryFileSystem::ReadShared(const std::string& name) {
    const auto file = files.find(name);
    // A failing read is simulated only for names that exist.
    if (file == files.end() || (readFails && readFails(name))) return std::nullopt;
    return file->second;
}

bool MemoryFileSystem::Write(const std::string& name, std::string_view image) {
    if (writeFails && writeFails(name)) return false;
    files[name] = std::string(image);
    clock_ += 2;  // the old packed file dates have two-second steps
    writtenAt_[name] = clock_;
    return true;
}

bool MemoryFileSystem::WriteExisting(const std::string& name, std::string_view image) {
    // Like the real call, it writes only a name that already exists; Write changes all or nothing.
    return IsFile(name) && Write(name, image);
}

bool MemoryFileSystem::CreateAndWrite(const std::string& name, std::string_view image) { return Write(name, image); }

std::string MemoryFileSystem::CreateTempFile(const std::string& prefix) {
    // A counter keeps names unique: "fri" gives tempDirectory + "fri1.tmp", then "fri2.tmp".
    const std::string name = tempDirectory + prefix + std::to_string(++tempCount_) + ".tmp";
    // The empty file is written at once, so the name exists, unless writeFails refuses it.
    if (!Write(name, std::string_view())) throw framework::Exception("Cannot create a temporary file.");
    return name;
}

void MemoryFileSystem::ReplaceContents(const std::string& name, std::string_view image) {
    if (!Write(name, image)) throw framework::Exception("Cannot write " + name);
}

LocalTime MemoryFileSystem::Now() { return TimeAt(clock_); }

}  // namespace ini
