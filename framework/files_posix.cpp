/*
 * Implements the file queries with std::filesystem for builds without Windows. Every call uses the
 * error_code overloads, so a query that fails counts as false and nothing throws.
 */
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/file_names.h"
#include "framework/files.h"

namespace framework {

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

void ForceDirectories(const std::string& path) {
    const std::string dir = ExcludeTrailingBackslash(path);
    std::error_code error;
    if (!dir.empty()) std::filesystem::create_directories(dir, error);
}

std::string ExeFileName() {
    std::vector<char> buffer(4096);
    // readlink adds no terminator, so the string is built from the returned count; a failure
    // returns -1 and gives an empty name.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

}  // namespace framework
