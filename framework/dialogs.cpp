/*
 * Shows the system's file-open and folder dialogs, or passes each request to a handler installed
 * for tests when one is set. The file dialog is the ANSI common dialog. The folder dialog first
 * tries the COM item dialog in folder mode and falls back to the older shell browse dialog when
 * that one could not be created or failed. Texts reach the COM dialog as UTF-16 through the ANSI
 * code page, and the chosen path comes back the same way; a name the code page cannot hold is
 * refused with an exception.
 */
#include "framework/dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <memory>
#include <utility>
#include <vector>

#include "framework/exceptions.h"

namespace framework {
namespace {

// A function-local static, built on first use; an empty function means that no script is
// installed.
FileDialogHandler& FileHandler() {
    static FileDialogHandler handler;
    return handler;
}
FolderDialogHandler& FolderHandler() {
    static FolderDialogHandler handler;
    return handler;
}

// The first call measures the result and the second fills a buffer of that size; no terminator is
// counted because the input length is given explicitly.
std::wstring ToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// A folder name the ANSI code page cannot spell cannot be used by the program.
std::string ToAnsi(const wchar_t* text) {
    BOOL lossy = FALSE;
    // With length -1 the count includes the terminator, which the resize below cuts off again; a
    // zero count leaves a one-byte buffer and so an empty name.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, nullptr, 0, nullptr, &lossy);
    std::string ansi(static_cast<size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, ansi.data(), length, nullptr, &lossy);
    ansi.resize(ansi.find('\0'));
    if (lossy) throw Exception("Nazwy wybranego folderu nie można zapisać w stronie kodowej systemu: " + ansi);
    return ansi;
}

// A deleter that releases a COM reference, so ComPtr takes over a reference without adding one.
template <typename T>
struct ComRelease {
    void operator()(T* object) const {
        if (object) object->Release();
    }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

// The folder dialog of Windows Vista and later; nullopt/"" distinguishes cancel from failure.
std::optional<std::optional<std::string>> ModernFolderDialog(const FolderDialogRequest& request) {
    IFileOpenDialog* raw = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&raw))))
        return std::nullopt;
    ComPtr<IFileOpenDialog> dialog(raw);
    FILEOPENDIALOGOPTIONS options = 0;
    // The dialog's current options are kept, and folder picking is added to them.
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    if (!request.title.empty()) dialog->SetTitle(ToWide(request.title).c_str());
    if (!request.initialDir.empty()) {
        IShellItem* folder = nullptr;
        if (SUCCEEDED(SHCreateItemFromParsingName(ToWide(request.initialDir).c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
            ComPtr<IShellItem> owned(folder);
            dialog->SetFolder(folder);
        }
    }
    const HRESULT shown = dialog->Show(static_cast<HWND>(request.owner));
    // Cancelling is reported as HRESULT_FROM_WIN32(ERROR_CANCELLED); it must be tested before
    // FAILED, which would also match it.
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::optional<std::string>();
    if (FAILED(shown)) return std::nullopt;
    IShellItem* item = nullptr;
    if (FAILED(dialog->GetResult(&item))) return std::nullopt;
    ComPtr<IShellItem> result(item);
    wchar_t* path = nullptr;
    if (FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
    // Frees the path on every way out of the function, including when ToAnsi throws.
    struct FreePath {
        wchar_t* p;
        ~FreePath() { CoTaskMemFree(p); }
    } freePath{path};
    return std::optional<std::string>(ToAnsi(path));
}

std::optional<std::string> ClassicFolderDialog(const FolderDialogRequest& request) {
    char name[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = static_cast<HWND>(request.owner);
    info.pszDisplayName = name;
    info.lpszTitle = request.title.empty() ? nullptr : request.title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE list = SHBrowseForFolderA(&info);
    // A null list ends the dialog with nothing chosen; a selection without a file-system path also
    // gives nullopt.
    if (!list) return std::nullopt;
    char path[MAX_PATH] = {};
    const BOOL ok = SHGetPathFromIDListA(list, path);
    CoTaskMemFree(list);
    if (!ok) return std::nullopt;
    return std::string(path);
}

}  // namespace

std::optional<std::string> ShowFileOpenDialog(const FileDialogRequest& request) {
    if (FileHandler()) return FileHandler()(request);
    std::string filter = request.filter;
    // Each '|' becomes '\0' and two more terminators end the list, so "Text|*.txt" becomes
    // "Text\0*.txt\0\0", the double-null filter string.
    for (char& c : filter)
        if (c == '|') c = '\0';
    filter.append(2, '\0');
    std::vector<char> file(32768, '\0');
    // The initial name is cut at 32767 characters, so the zero-filled buffer always keeps a
    // terminator.
    request.fileName.copy(file.data(), file.size() - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = static_cast<HWND>(request.owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = request.initialDir.empty() ? nullptr : request.initialDir.c_str();
    ofn.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    ofn.lpstrDefExt = request.defaultExt.empty() ? nullptr : request.defaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | (request.pathMustExist ? OFN_PATHMUSTEXIST : 0) |
                (request.fileMustExist ? OFN_FILEMUSTEXIST : 0);
    if (!GetOpenFileNameA(&ofn)) return std::nullopt;
    return std::string(file.data());
}

std::optional<std::string> ShowFolderDialog(const FolderDialogRequest& request) {
    if (FolderHandler()) return FolderHandler()(request);
    // The classic dialog is shown only when the modern one could not run (outer nullopt); a cancel
    // in the modern dialog returns nullopt without showing a second dialog.
    if (auto modern = ModernFolderDialog(request)) return *modern;
    return ClassicFolderDialog(request);
}

// Each setter returns the handler it replaces, so a caller can put that handler back later.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) { return std::exchange(FileHandler(), std::move(handler)); }
FolderDialogHandler SetFolderDialogHandler(FolderDialogHandler handler) {
    return std::exchange(FolderHandler(), std::move(handler));
}

}  // namespace framework
