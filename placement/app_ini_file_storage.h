#pragma once
// A storage that keeps one INI file as an in-memory document (IniFile()). Naming the
// file loads it (an empty document when it does not exist); naming another file first
// writes the document to the previous one; the document is written, with any missing
// folders created, when it changed and the storage is destroyed (or Flush is called).
// Nothing is written after each change. A file that exists but cannot be read (held
// without read sharing, too large, a folder) leaves the document empty and is never
// written while it stays named: the program runs on defaults and keeps the settings.
#include <functional>
#include <string>

#include "placement/app_storage.h"
#include "placement/mem_ini_file.h"

namespace placement {

enum class TFileLocation {
    flCustom,   // the file name is used as it is
    flExeFile,  // a name without a folder lies in the program's folder
};

class TAppIniFileStorage : public TCustomAppStorage {
public:
    explicit TAppIniFileStorage(framework::TComponent* owner);
    ~TAppIniFileStorage() override;

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName);
    TFileLocation Location() const { return location_; }
    void SetLocation(TFileLocation location);
    const std::string& DefaultSection() const { return defaultSection_; }
    void SetDefaultSection(const std::string& section) { defaultSection_ = section; }
    // The path the file is read from and written to; empty when no file is named.
    std::string FullFileName() const;

    TMemIniFile& IniFile() { return document_; }
    const TMemIniFile& IniFile() const { return document_; }

    // Writes the document if it changed (and the file was readable); throws
    // framework::Exception when it cannot, with the file as it was.
    void Flush();
    // Told when the document could not be written on its own (on destruction or when
    // another file is named); without it, a warning box tells the user.
    std::function<void(const std::string& text)> OnNotice;

    std::string ReadString(const std::string& path, const std::string& defaultValue) override;
    void WriteString(const std::string& path, const std::string& value) override;

private:
    void Reload();
    void FlushAndTell();
    std::string SectionOf(const StoragePath& path) const;

    std::string fileName_;
    std::string defaultSection_;
    TFileLocation location_ = TFileLocation::flExeFile;
    bool unreadable_ = false;  // the named file exists and could not be read
    TMemIniFile document_;
};

}  // namespace placement
