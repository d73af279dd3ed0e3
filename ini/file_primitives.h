#pragma once
// The three file operations of the INI engine's documents, over SystemFiles().
//
// OpenForReading waits silently on a file that another program holds locked, then asks
// the user (OK waits on, Cancel throws framework::EAbort). SaveStreamSafely retries a
// locked file silently, then saves the image under a "fri" name in the temporary
// directory and tells the user that name; it never loses the image.
#include <optional>
#include <string>
#include <string_view>

#include "ini/file_stamp.h"

namespace ini {

// The file's size and last-write time, compared by the cache; none when there is no
// such file.
std::optional<FileStamp> FileStampOf(const std::string& fileName);

struct ReadResult {
    // 0: read, or no such file (no text); 2: the file vanished while waiting;
    // 5: it vanished after the user chose to wait on.
    int code = 0;
    std::optional<std::string> text;  // the whole file, for code 0 when it existed
};
ReadResult OpenForReading(const std::string& fileName);

// true: written to the file; false: saved under a temporary name instead.
// Throws framework::Exception when even the temporary file cannot be written.
bool SaveStreamSafely(std::string_view image, const std::string& fileName);

}  // namespace ini
