#pragma once
// Files held in memory behind the engine's file-system interface, for tests and
// fuzzers: every name is a file or nothing, dates move on with every write, and reads
// or writes of chosen names can be made to fail (as a byte-range lock or a full disk
// would make them fail on Windows). Put in place with ScopedFileSystem.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ini/file_system.h"

namespace ini {

class MemoryFileSystem final : public FileSystem {
public:
    std::map<std::string, std::string> files;
    // When set and true for a name, ReadShared gives none (a read failed part-way).
    std::function<bool(const std::string&)> readFails;
    // When set and true for a name, writing it fails and leaves it as it was.
    std::function<bool(const std::string&)> writeFails;
    std::string executablePath = "C:\\Program\\mirovalt.exe";
    std::string tempDirectory = "C:\\Temp\\";

    bool IsFile(const std::string& name) override { return files.count(name) != 0; }
    std::optional<FileStamp> Stamp(const std::string& name) override;
    std::optional<std::string> ReadShared(const std::string& name) override;
    bool WriteExisting(const std::string& name, std::string_view image) override;
    bool CreateAndWrite(const std::string& name, std::string_view image) override;
    std::string CreateTempFile(const std::string& prefix) override;
    void ReplaceContents(const std::string& name, std::string_view image) override;
    LocalTime Now() override;
    std::string ExecutablePath() override { return executablePath; }
    std::unique_ptr<ProfileIni> OpenProfile(const std::string&) override { return nullptr; }

private:
    bool Write(const std::string& name, std::string_view image);
    std::map<std::string, int64_t> writtenAt_;  // seconds of the clock below
    int64_t clock_ = 0;
    int tempCount_ = 0;
};

}  // namespace ini
