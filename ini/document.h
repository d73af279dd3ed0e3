#pragma once
// One INI document in memory: its sections in the order of their upper-cased names
// (Windows-1250 collation, the lines before the first header first), each keeping its
// lines verbatim. Nothing in a line is interpreted beyond its first "=".
//
// Reading a file's text (ParseText):
//   - lines end at CR LF, a lone CR or a lone LF; a NUL is an ordinary byte of its line
//     (a write keeps it, so no byte read is ever dropped);
//   - a line whose first character other than a space is "[" is a header: the section
//     name is what follows that "[" without the line's last character (which is not
//     checked), upper-cased; the header line is kept whole, spaces and all;
//   - a second header of a name already present starts a repeated section: reads never
//     see it (the first section of a name holds its values, as with the system's profile
//     functions), and its header and lines are written back verbatim right after the
//     first section of that name (or where it would stand, once that one is erased);
//   - empty lines are skipped; every other line belongs to the current section, the
//     unnamed one before the first header.
// Building from lines (ParseLines): the same, except that only a "[" in the very first
// column starts a header and each line is cut at its first NUL.
// Writing (FileImage): for each section its header line, its lines, then an empty line,
// every line ended by CR LF; then the repeated sections of that name likewise.
//
// A document opened on the system's WIN.INI or SYSTEM.INI may instead be backed by the
// system profile; then every operation is forwarded to it and no section is used.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/object.h"
#include "framework/string_list.h"
#include "ini/file_stamp.h"
#include "ini/profile_ini.h"
#include "ini/section.h"

namespace ini {

class tListaIni : public framework::TObject {
public:
    static constexpr uint32_t kDiscardOnReopen = 2;  // acted on by the registry
    static constexpr uint32_t kNeverSave = 8;

    // An empty document for the file name; nothing is read.
    tListaIni(std::string fileName, uint32_t flags);
    ~tListaIni() override;
    tListaIni(const tListaIni&) = delete;
    tListaIni& operator=(const tListaIni&) = delete;

    // The document as the engine opens it: the WIN.INI/SYSTEM.INI rule, then the given
    // lines or else the file's contents. A cancelled wait on a locked file throws
    // framework::EAbort.
    static std::unique_ptr<tListaIni> Open(const std::string& fileName, uint32_t flags,
                                           const framework::TStringList* lines);

    int FindSection(std::string_view name) const;
    // The section, created with header "[" + name + "]" when absent and create is set
    // (creating does not make the document dirty).
    tDaneSekcji* GetSection(std::string_view name, bool create);
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    const std::string& SectionName(int index) const { return sections_[index].name; }
    const tDaneSekcji& Section(int index) const { return *sections_[index].section; }

    std::string ReadValue(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    void WriteValue(const std::string& section, const std::string& key, const std::string& value);
    void EraseSection(const std::string& section);
    // Afterwards the section is present and empty, headed "[" + section + "]".
    void ClearSection(const std::string& section);
    // Appends every non-empty line of the section; a missing section adds nothing.
    void ReadSectionLines(const std::string& section, framework::TStringList& lines) const;
    // WriteValue(NamePart, ValuePart) for each line in order.
    void WriteSectionValues(const std::string& section, const framework::TStringList& lines);
    void ClearSections();

    // Re-reads the file; its stamp is taken before the text, so a change made while
    // reading shows at the next check.
    void ParseFile();
    // Replaces the contents by the text of a file (see above); the document is then
    // clean, as it equals that text.
    void ParseText(std::string text);
    void ParseLines(const framework::TStringList* lines);
    std::string FileImage() const;
    // Writes the document when it is dirty, not marked kNeverSave and has somewhere to
    // go; clears dirty in every case, also when writing throws.
    void SaveFile();
    // Re-reads the file if it is clean, was last checked longer ago than the freshness
    // period (none by default) and the file's size or last-write time changed.
    void RefreshIfChanged();

    // A later section of a name already present, kept only to be written back.
    struct RepeatedSection {
        std::string name;  // upper-cased
        std::string headerLine;
        std::vector<std::string> lines;
    };
    // In the order of their names, each name's in file order.
    const std::vector<RepeatedSection>& RepeatedSections() const { return repeats_; }

    bool Dirty() const { return dirty_; }
    bool ProfileBacked() const { return profile_ != nullptr; }
    const std::string& FileName() const { return fileName_; }
    uint32_t Flags() const { return flags_; }
    void SetFlags(uint32_t flags) { flags_ = flags; }
    int32_t UseCount() const { return useCount_; }
    void SetUseCount(int32_t count) { useCount_ = count; }

private:
    struct SectionEntry {
        std::string name;  // upper-cased
        std::unique_ptr<tDaneSekcji> section;
    };
    class Builder;
    void ApplySystemProfileRule();
    void Changed() {
        dirty_ = true;
        ++changes_;
    }
    void RemoveAllSections() {
        sections_.clear();
        repeats_.clear();
    }
    void MarkChecked() {
        lastCheck_ = std::chrono::steady_clock::now();
        checked_ = true;
    }

    std::vector<SectionEntry> sections_;  // sorted by cp1250::CompareText of the names
    std::vector<RepeatedSection> repeats_;
    std::unique_ptr<ProfileIni> profile_;
    std::string fileName_;
    uint32_t flags_;
    int32_t useCount_ = 0;
    bool dirty_ = false;
    uint64_t changes_ = 0;  // counts changes, so a save knows whether its image is still whole
    std::optional<FileStamp> stamp_;  // of the file as last read or written; none: no file
    bool checked_ = false;
    std::chrono::steady_clock::time_point lastCheck_;
};

}  // namespace ini
