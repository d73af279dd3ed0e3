#include "placement/app_ini_file_storage.h"

#include <windows.h>

#include "framework/cp1250.h"
#include "framework/exceptions.h"
#include "framework/file_names.h"
#include "framework/files.h"
#include "framework/message_box.h"
#include "framework/win_handles.h"

namespace placement {
namespace {

// The whole file, or nothing when it does not exist or cannot be read.
std::string ReadWholeFile(const std::string& path) {
    framework::UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::string();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 64 * 1024 * 1024) return std::string();
    std::string text(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() && !ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) return std::string();
    text.resize(read);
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

// Written beside the file first and then moved over it, so that a failed write never
// leaves a half-written settings file; where the move is refused, written in place.
bool SaveText(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    if (WriteWholeFile(temporary, text)) {
        if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        DeleteFileA(temporary.c_str());
    }
    return WriteWholeFile(path, text);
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
    document_.SetText(path.empty() ? std::string() : ReadWholeFile(path));
}

void TAppIniFileStorage::Flush() {
    const std::string path = FullFileName();
    if (path.empty() || !document_.Modified()) return;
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
