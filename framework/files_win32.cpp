/*
 * Implements the file queries with the ANSI Win32 calls. ForceDirectories creates the parents
 * first by recursing on the directory part of the name.
 */
#include "framework/files.h"

#include <windows.h>

#include "framework/file_names.h"

namespace framework {

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void ForceDirectories(const std::string& path) {
    const std::string dir = ExcludeTrailingBackslash(path);
    // "", "C:" and "C:\" are roots; an existing directory needs nothing.
    if (dir.size() <= 2 || DirectoryExists(dir)) return;
    const std::string parent = ExtractFilePath(dir);
    // For "C:\a\b" the recursion goes "C:\a\b", then "C:\a", then "C:", which stops; "C:\a" and
    // then "C:\a\b" are created. A name ending in '/' or ':' is its own parent, and the guard
    // stops that case.
    if (!parent.empty() && parent != dir) ForceDirectories(parent);
    CreateDirectoryA(dir.c_str(), nullptr);
}

std::string ExeFileName() {
    std::string buffer(MAX_PATH, '\0');
    while (true) {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A result equal to the buffer size means the path was cut off, so the buffer doubles
        // (260, then 520, and so on) until the path fits.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace framework
