// The one rule for file names and existence questions used by every subsystem:
// both slash kinds and a drive colon separate; an empty path names nothing.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/file_names.h"
#include "framework/files.h"

namespace {

struct NameCase {
    const char* path;
    const char* directory;
    const char* name;
};

// Directory plus name must give back the original path. The directory keeps its trailing
// separator, and a drive colon counts as one ("C:1a.dta" splits into "C:" and "1a.dta"). A path
// ending in a separator has an empty name.
TEST(FileNames, DirectoryAndNameSplitAtTheLastSeparatorOfAnyKind) {
    const NameCase cases[] = {
        {"C:\\in\\1a.dta", "C:\\in\\", "1a.dta"},
        {"C:/in/1a.dta", "C:/in/", "1a.dta"},
        {"C:\\in/sub\\1a.dta", "C:\\in/sub\\", "1a.dta"},
        {"C:\\in/1a.dta", "C:\\in/", "1a.dta"},
        {"C:1a.dta", "C:", "1a.dta"},
        {"1a.dta", "", "1a.dta"},
        {"", "", ""},
        {"C:\\in\\", "C:\\in\\", ""},
        {"\\\\server\\share\\a.ini", "\\\\server\\share\\", "a.ini"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(framework::ExtractFilePath(c.path), c.directory) << c.path;
        EXPECT_EQ(framework::ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(framework::ExtractFilePath(c.path) + framework::ExtractFileName(c.path), c.path) << c.path;
    }
}

// Gives each test its own temporary root, named after the test so no two tests share files. The
// root holds one directory "folder" and one file "file.ini".
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = std::filesystem::temp_directory_path() / ("mv_files_test_" + test);
        // Removing first clears leftovers from an earlier run that ended before TearDown.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "folder");
        std::ofstream(root_ / "file.ini") << "[a]\n";
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string At(const std::string& name) const { return (root_ / name).string(); }

    std::filesystem::path root_;
};

struct ExistenceCase {
    std::string path;
    bool file;
    bool directory;
};

// A file path is never reported as a directory, nor the reverse. A path through a missing
// directory and the empty path are neither.
TEST_F(FilesTest, EachExistenceQuestionAnswersOnlyForItsKind) {
    const ExistenceCase cases[] = {
        {"", false, false},
        {At("file.ini"), true, false},
        {At("folder"), false, true},
        {At("missing.ini"), false, false},
        {At("missing") + "/file.ini", false, false},
        {root_.string(), false, true},
    };
    for (const ExistenceCase& c : cases) {
        EXPECT_EQ(framework::FileExists(c.path), c.file) << '"' << c.path << '"';
        EXPECT_EQ(framework::DirectoryExists(c.path), c.directory) << '"' << c.path << '"';
    }
}

TEST_F(FilesTest, ForceDirectoriesCreatesEveryMissingParent) {
#ifdef _WIN32
    // On Windows the target ends in a backslash, which the check strips with
    // ExcludeTrailingBackslash; a, b and c are all absent before the call.
    const std::string target = At("a") + "\\b\\c\\";
#else
    const std::string target = At("a") + "/b/c";
#endif
    framework::ForceDirectories(target);
    EXPECT_TRUE(framework::DirectoryExists(framework::ExcludeTrailingBackslash(target)));
}

TEST(ExeFileName, NamesTheRunningTestProgram) {
    const std::string name = framework::ExtractFileName(framework::ExeFileName());
    // rfind at position 0 checks that the name starts with framework_test, leaving any extension
    // free.
    EXPECT_EQ(name.rfind("framework_test", 0), 0u) << name;
    EXPECT_TRUE(framework::FileExists(framework::ExeFileName()));
}

}  // namespace
