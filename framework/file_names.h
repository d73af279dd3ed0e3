#pragma once
// Parts of Windows file names, as plain text operations (no file system access).
// Both slash kinds and a drive colon separate, as they do for Windows itself; a
// directory part ends at the last separator and includes it.
#include <string>
#include <string_view>

namespace framework {

inline constexpr std::string_view kPathSeparators = "\\/:";

inline size_t LastDelimiter(std::string_view path) { return path.find_last_of(kPathSeparators); }

// "C:\in\1a.dta" -> "C:\in\"; "C:1a.dta" -> "C:"; "1a.dta" -> "".
inline std::string ExtractFilePath(std::string_view path) {
    const size_t pos = LastDelimiter(path);
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

// "C:\in\1a.dta" -> "1a.dta".
inline std::string ExtractFileName(std::string_view path) {
    const size_t pos = LastDelimiter(path);
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

inline std::string ExcludeTrailingBackslash(std::string_view path) {
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
}

}  // namespace framework
