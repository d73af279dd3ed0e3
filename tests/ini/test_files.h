#pragma once
// Real files for the INI engine's tests: a fresh directory per test, whole-file reads
// and writes, and file dates moved by hand (a date change without waiting 2 seconds).
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ini/file_waits.h"
#include "tests/support/temp_folder.h"

namespace ini_test {

// A private folder per test (the tests' shared support); `dir / "name"` is the path
// of a file in it, as the program would spell it.
using TempDir = test_support::TempFolder;

using test_support::ReadBytes;
using test_support::WriteBytes;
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
