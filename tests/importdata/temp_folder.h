#pragma once
// Real files for the import-data tests: a private folder per test, removed afterwards,
// and whole files written and read as bytes.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace importdata::testing {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root_ = std::filesystem::temp_directory_path() /
                ("mv_imp_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder as a directory value: with its final separator.
    std::string Dir() const { return root_.string() + Separator(); }
    // A subfolder (created when asked) as a directory value.
    std::string Sub(const std::string& name, bool create = true) const {
        if (create) std::filesystem::create_directories(root_ / name);
        return (root_ / name).string() + Separator();
    }
    static std::string Separator() { return std::string(1, std::filesystem::path::preferred_separator); }

private:
    std::filesystem::path root_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Lines joined as an INI file holds them: each followed by CR LF.
inline std::string CrLf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace importdata::testing
