#pragma once
// What the cache compares to tell whether a file changed since it was read: its size
// and its last-write time as the file system keeps it (100 ns steps on Windows,
// nanoseconds on POSIX). Exact: a rewrite within the same second, or one that kept the
// old date but not the old size, shows as a change.
#include <cstdint>

namespace ini {

struct FileStamp {
    uint64_t size = 0;
    int64_t lastWrite = 0;  // in the file system's own units

    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.size == b.size && a.lastWrite == b.lastWrite;
    }
    friend bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }
};

}  // namespace ini
