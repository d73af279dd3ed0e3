#pragma once
// Real files for the INI engine's tests: a fresh directory per test, whole-file reads
// and writes, and file dates moved by hand (a date change without waiting 2 seconds).
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ini/file_waits.h"

namespace ini_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The path of a file in the directory, as the program would spell it.
    std::string operator/(const std::string& name) const;
private:
    std::filesystem::path path_;
};

void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
bool Exists(const std::string& path);
// Moves the file's last-write time by the given offset (keeping it when zero).
void ShiftFileTime(const std::string& path, std::chrono::milliseconds offset);
// Writes new contents and keeps the old last-write time, so only the text changes.
void ReplaceKeepingDate(const std::string& path, const std::string& text);

// Each test starts and ends with a new registry and waits short enough for a test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    TempDir dir;
private:
    ini::ScopedFileWaits waits_;
};

}  // namespace ini_test
