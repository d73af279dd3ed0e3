/*
 * Gives each test a new, uniquely named folder under the system temporary directory and deletes
 * it, with everything in it, in the destructor. The name joins the prefix, the process id and a
 * counter shared by all instances. The constructor keeps counting until create_directory makes a
 * new folder, which steps over folders left from earlier runs. Paths inside the folder are built
 * by string joining on the stored path, which ends with a separator. RemoveTree clears read-only
 * bits before removing, and WriteBytes and ReadBytes move whole files as raw bytes.
 */
#include "tests/support/temp_folder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace test_support {
namespace fs = std::filesystem;

namespace {

// preferred_separator is a backslash on Windows and '/' elsewhere, and '/' is accepted as a
// separator on both.
constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

bool IsSeparator(char c) { return c == '/' || c == kSeparator; }

// Removes trailing separators but keeps a single character, so a root such as "/" survives;
// "mv1\\" becomes "mv1".
std::string WithoutFinalSeparators(std::string path) {
    while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
    return path;
}

std::string TempDirectory() {
#ifdef _WIN32
    // The system's own spelling of the folder (ANSI code page), as the program sees it.
    char temp[MAX_PATH + 1] = {};
    // GetTempPathA's result already ends with a backslash, matching the separator that the other
    // branch appends.
    GetTempPathA(sizeof temp, temp);
    return temp;
#else
    return fs::temp_directory_path().string() + kSeparator;
#endif
}

unsigned long ProcessId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

}  // namespace

TempFolder::TempFolder(const std::string& prefix) {
    // The counter is atomic and shared, so folders created in one process get distinct numbers
    // even from several threads.
    static std::atomic<unsigned> counter{0};
    const std::string temp = TempDirectory();
    for (;;) {
        path_ = temp + prefix + std::to_string(ProcessId()) + "_" + std::to_string(++counter) + kSeparator;
        std::error_code error;
        // create_directory returns false with no error when the folder already exists, and the
        // loop then tries the next number. Any real error throws instead.
        if (fs::create_directory(WithoutFinalSeparators(path_), error)) break;
        if (error) throw std::runtime_error("cannot create " + path_ + ": " + error.message());
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::FolderPath(const std::string& relative) const {
    // On Windows, "sub" and "sub\\" both give path_ + "sub" followed by one separator.
    return WithoutFinalSeparators(path_ + relative) + kSeparator;
}

std::string TempFolder::Folder(const std::string& relative) const {
    const std::string path = FolderPath(relative);
    std::error_code error;
    fs::create_directories(WithoutFinalSeparators(path), error);
    return path;
}

void TempFolder::Write(const std::string& relative, const std::string& text) const { WriteBytes(path_ + relative, text); }
std::string TempFolder::Read(const std::string& relative) const { return ReadBytes(path_ + relative); }
bool TempFolder::Exists(const std::string& relative) const {
    std::error_code error;
    return fs::exists(path_ + relative, error);
}

void RemoveTree(const std::string& path) {
    const fs::path root = WithoutFinalSeparators(path);
    std::error_code error;
    if (!fs::exists(root, error)) return;
    // A read-only file cannot be deleted on Windows: make every entry writable first.
    std::vector<fs::path> entries;
    // Entries are collected first and their permissions changed after the walk. An iteration error
    // stops the walk and leaves the rest to remove_all.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    // Each failure is only written to error, so the remaining entries are still processed.
    for (const fs::path& entry : entries) fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add, error);
    // With an error_code, remove_all reports failure instead of throwing, so cleanup in a
    // destructor cannot fail the test.
    fs::remove_all(root, error);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Throws when the file cannot be opened or the write fails.
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, and the iterators then yield an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support
