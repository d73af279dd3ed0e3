#pragma once
// The INI engine's file facade: one short-lived object per operation. Every facade of
// the process shares one cached document per file name; a changed document is written
// when its last facade is destroyed. Construction may wait on a file locked by another
// program and, when the user cancels that wait, throws framework::EAbort.
#include <cstdint>
#include <string>

#include "framework/string_list.h"

namespace ini {

class tListaIni;

class TIniFile {
public:
    explicit TIniFile(const std::string& fileName);
    virtual ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    // Writes the document now if it holds unsaved changes.
    virtual void UpdateFile();

    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue);
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue);
    // Appends every non-empty line of the section, verbatim and in order.
    void ReadSectionLines(const std::string& section, framework::TStringList& lines);
    // Each line becomes a key (its NamePart) with its value (its ValuePart).
    void WriteSectionValues(const std::string& section, const framework::TStringList& lines);
    // The section stays present and empty.
    void ClearSection(const std::string& section);
    // Appends the names of the file's sections, upper-cased; false (nothing appended)
    // for a file read through the system's profile functions, whose sections are not listed.
    bool ReadSections(framework::TStringList& names);

    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    tListaIni* document_;
};

}  // namespace ini
