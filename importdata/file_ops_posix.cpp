#include <filesystem>
#include <system_error>

#include "importdata/file_ops.h"

namespace importdata {

bool DirectoryExists(const std::string& directory) {
    std::error_code error;
    return directory.empty() || std::filesystem::is_directory(directory, error);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

bool CopyFileForArchive(const std::string& source, const std::string& target, void*) {
    std::error_code error;
    const std::filesystem::path to(target);
    if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path(), error);
    return std::filesystem::copy_file(source, to, std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace importdata
