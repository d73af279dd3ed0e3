#pragma once
// The operating-system calls of the INI engine's file primitives, one implementation per
// platform: Win32 (sharing modes, private-profile functions) and plain POSIX for the
// native builds, where nothing is ever locked and there is no system profile.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ini/date_time.h"
#include "ini/file_stamp.h"
#include "ini/profile_ini.h"

namespace ini {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // An entry of that name exists and is not a directory.
    virtual bool IsFile(const std::string& name) = 0;
    // Size and last-write time in one look; none when there is no such file (a
    // directory is none) or they cannot be had.
    virtual std::optional<FileStamp> Stamp(const std::string& name) = 0;
    // Opens for reading while letting others read and write, and reads it whole;
    // none when it cannot be opened or a read fails before the end (a byte range locked
    // by another program): a part of a file is never taken for the whole.
    virtual std::optional<std::string> ReadShared(const std::string& name) = 0;
    // Opens an existing file for reading and writing while letting others read and
    // write, sets its size to the image's size and writes the image from its start.
    // All or nothing: on false the file holds what it held before (a size that cannot
    // be set, as with another program's mapped view, changes nothing; a write that fails
    // part-way puts the old contents back).
    virtual bool WriteExisting(const std::string& name, std::string_view image) = 0;
    // Creates (or empties) the file without sharing it and writes the image.
    virtual bool CreateAndWrite(const std::string& name, std::string_view image) = 0;
    // Creates a new empty file of a unique name with that prefix in the temporary
    // directory and returns its name; throws framework::Exception when it cannot.
    virtual std::string CreateTempFile(const std::string& prefix) = 0;
    // Replaces a file's contents by the image; throws framework::Exception on failure.
    virtual void ReplaceContents(const std::string& name, std::string_view image) = 0;
    virtual LocalTime Now() = 0;
    virtual std::string ExecutablePath() = 0;
    // The system profile behind a WIN.INI or SYSTEM.INI name; none where there is none.
    virtual std::unique_ptr<ProfileIni> OpenProfile(const std::string& name) = 0;
};

// The file system the engine uses: the platform's (file_system_win32.cpp or
// file_system_posix.cpp) unless a ScopedFileSystem stands in.
FileSystem& SystemFiles();
FileSystem& PlatformFiles();

// Puts another file system in the platform's place for the lifetime of the object
// (tests and fuzzers: a read that fails part-way, files in memory).
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(FileSystem& files);
    ~ScopedFileSystem();
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;
private:
    FileSystem* previous_;
};

}  // namespace ini
