#include "ini/file_system.h"

namespace ini {
namespace {
// The innermost ScopedFileSystem's file system; null when none is alive.
FileSystem* standIn = nullptr;
}  // namespace

FileSystem& SystemFiles() { return standIn ? *standIn : PlatformFiles(); }

ScopedFileSystem::ScopedFileSystem(FileSystem& files) : previous_(standIn) { standIn = &files; }
ScopedFileSystem::~ScopedFileSystem() { standIn = previous_; }

}  // namespace ini
