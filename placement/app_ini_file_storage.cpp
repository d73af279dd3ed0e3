#include "placement/app_ini_file_storage.h"

#include <windows.h>

#include <optional>

#include "framework/cp1250.h"
#include "framework/exceptions.h"
#include "framework/file_names.h"
#include "framework/files.h"
#include "framework/message_box.h"
#include "framework/win_handles.h"
#include "ini/file_system.h"

namespace placement {
namespace {

constexpr LONGLONG kLargestSettingsFile = 64 * 1024 * 1024;

// The whole file; empty when there is no such file; none when there is one that cannot
// be read whole (held without read sharing, a read error, too large, a folder).
std::optional<std::string> ReadWholeFile(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
        return std::nullopt;
    }
    framework::UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > kLargestSettingsFile) return std::nullopt;
    std::string text(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() && (!ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr) ||
                          read != text.size()))
        return std::nullopt;
    return text;
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    framework::UniqueFile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size() && FlushFileBuffers(file.Get());
}

// Written beside the file first and then moved over it. Where that is refused (no right
// to create files in the folder, a file held open without delete sharing), the file is
// rewritten in place all or nothing; the original is never cut before a complete write,
// and no part-written temporary file stays behind.
bool SaveText(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    if (WriteWholeFile(temporary, text) &&
        MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(temporary.c_str());
    ini::FileSystem& files = ini::SystemFiles();
    return files.IsFile(path) && files.WriteExisting(path, text);
}

}  // namespace

TAppIniFileStorage::TAppIniFileStorage(framework::TComponent* owner) : TCustomAppStorage(owner) {}

TAppIniFileStorage::~TAppIniFileStorage() { FlushAndTell(); }

std::string TAppIniFileStorage::FullFileName() const {
    if (fileName_.empty()) return std::string();
    if (location_ == TFileLocation::flExeFile && framework::ExtractFilePath(fileName_).empty())
        return framework::ExtractFilePath(framework::ExeFileName()) + fileName_;
    return fileName_;
}

void TAppIniFileStorage::SetFileName(const std::string& fileName) {
    if (fileName == fileName_) return;
    FlushAndTell();
    fileName_ = fileName;
    Reload();
}

void TAppIniFileStorage::SetLocation(TFileLocation location) {
    if (location == location_) return;
    FlushAndTell();
    location_ = location;
    Reload();
}

void TAppIniFileStorage::Reload() {
    const std::string path = FullFileName();
    const std::optional<std::string> text = path.empty() ? std::string() : ReadWholeFile(path);
    unreadable_ = !text;
    document_.SetText(text.value_or(std::string()));
}

void TAppIniFileStorage::Flush() {
    const std::string path = FullFileName();
    if (path.empty() || !document_.Modified()) return;
    if (unreadable_) {
        // Writing the defaults over settings that could not be read would lose them.
        document_.SetModified(false);
        return;
    }
    const std::string folder = framework::ExtractFilePath(path);
    if (!folder.empty()) framework::ForceDirectories(folder);
    if (!SaveText(path, document_.Text())) throw framework::Exception("Nie można zapisać ustawień w pliku " + path);
    document_.SetModified(false);
}

// The settings must not vanish silently: the user is told which file missed them.
void TAppIniFileStorage::FlushAndTell() {
    try {
        Flush();
    } catch (const framework::Exception& error) {
        if (OnNotice) {
            OnNotice(error.Message());
        } else {
            framework::MessageBoxRequest request;
            request.text = error.Message();
            request.caption = "Uwaga";
            request.flags = framework::mb::kOk | framework::mb::kIconWarning;
            framework::ShowMessageBoxRequest(request);
        }
        document_.SetModified(false);
    }
}

std::string TAppIniFileStorage::SectionOf(const StoragePath& path) const {
    return path.section.empty() ? defaultSection_ : path.section;
}

std::string TAppIniFileStorage::ReadString(const std::string& path, const std::string& defaultValue) {
    const StoragePath parts = SplitStoragePath(path);
    return document_.ReadString(SectionOf(parts), parts.key, defaultValue);
}

void TAppIniFileStorage::WriteString(const std::string& path, const std::string& value) {
    const StoragePath parts = SplitStoragePath(path);
    document_.WriteString(SectionOf(parts), parts.key, value);
}

}  // namespace placement
