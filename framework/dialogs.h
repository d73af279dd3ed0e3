#pragma once
// The system's file-open and folder dialogs, behind one service that in-process tests
// answer by script (like framework/message_box.h). An answer is the chosen path, or
// nothing when the user cancelled.
#include <functional>
#include <optional>
#include <string>

namespace framework {

struct FileDialogRequest {
    std::string title;
    std::string filter;      // "Text|*.txt|All|*.*"
    std::string defaultExt;  // without the dot
    std::string initialDir;
    std::string fileName;
    bool pathMustExist = false;
    bool fileMustExist = false;
    void* owner = nullptr;   // HWND
};

struct FolderDialogRequest {
    std::string title;       // empty: the system's own
    std::string initialDir;  // empty: the system's own start folder
    void* owner = nullptr;
};

using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;
using FolderDialogHandler = std::function<std::optional<std::string>(const FolderDialogRequest&)>;

std::optional<std::string> ShowFileOpenDialog(const FileDialogRequest& request);
std::optional<std::string> ShowFolderDialog(const FolderDialogRequest& request);

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
FolderDialogHandler SetFolderDialogHandler(FolderDialogHandler handler);

// Installs script answers for the lifetime of the object.
class ScopedDialogHandlers {
public:
    ScopedDialogHandlers(FileDialogHandler files, FolderDialogHandler folders)
        : files_(SetFileDialogHandler(std::move(files))), folders_(SetFolderDialogHandler(std::move(folders))) {}
    ~ScopedDialogHandlers() {
        SetFileDialogHandler(std::move(files_));
        SetFolderDialogHandler(std::move(folders_));
    }
    ScopedDialogHandlers(const ScopedDialogHandlers&) = delete;
    ScopedDialogHandlers& operator=(const ScopedDialogHandlers&) = delete;
private:
    FileDialogHandler files_;
    FolderDialogHandler folders_;
};

}  // namespace framework
