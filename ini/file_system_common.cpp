#include "ini/file_system.h"

namespace ini {
namespace {
FileSystem* standIn = nullptr;

size_t AfterLastSeparator(std::string_view path) {
    const size_t sep = path.find_last_of("\\/:");
    return sep == std::string_view::npos ? 0 : sep + 1;
}
}  // namespace

FileSystem& SystemFiles() { return standIn ? *standIn : PlatformFiles(); }

ScopedFileSystem::ScopedFileSystem(FileSystem& files) : previous_(standIn) { standIn = &files; }
ScopedFileSystem::~ScopedFileSystem() { standIn = previous_; }

std::string_view FileNamePart(std::string_view path) { return path.substr(AfterLastSeparator(path)); }
std::string_view DirectoryPart(std::string_view path) { return path.substr(0, AfterLastSeparator(path)); }

}  // namespace ini
