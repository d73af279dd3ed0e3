#pragma once
// The tests' private folders: a new empty folder under the temporary directory per
// test, removed with all it holds at the end; whole files written and read as bytes.
// Platform-free, so the same helper serves the native and the Windows tests.
#include <string>

namespace test_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "mv");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }  // ends with the separator
    // The path of a file in the folder.
    std::string operator/(const std::string& name) const { return path_ + name; }
    // A subfolder's path with its final separator, without creating it.
    std::string FolderPath(const std::string& relative) const;
    // Creates a subfolder (and its parents); returns its path with the separator.
    std::string Folder(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& text) const;
    std::string Read(const std::string& relative) const;  // empty when unreadable
    bool Exists(const std::string& relative) const;

private:
    std::string path_;
};

// Removes a folder and all it holds, read-only files too; a path with or without its
// final separator. Whatever cannot be removed is left (a test cleaning up must not fail).
void RemoveTree(const std::string& path);

// Whole files as bytes; writing throws std::runtime_error when the file cannot be
// written, reading gives an empty text for a missing file.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace test_support
