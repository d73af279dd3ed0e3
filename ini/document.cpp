// The import files' INI parser keeps lines verbatim (written back byte for byte); placement/mem_ini_file.cpp trims.
#include "ini/document.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "framework/cp1250.h"
#include "ini/line_parts.h"

namespace ini {
namespace {

namespace cp = framework::cp1250;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

// Collects a whole text's sections, then sorts them once. A section's lines (views
// into the text) are handed to it when the next header or the end comes; a name seen
// before starts a repeated section instead, found through a table of the names so far.
class tListaIni::Builder {
public:
    Builder(std::vector<SectionEntry>& sections, std::vector<RepeatedSection>& repeats,
            std::shared_ptr<const std::string> text)
        : sections_(sections), repeats_(repeats), text_(std::move(text)) {}

    void Header(std::string_view headerLine, std::string_view name) {
        Flush();
        std::string upper = cp::UpperCase(name);
        uint32_t& slot = names_.Find(upper, sections_);
        repeat_ = slot != NameTable::kEmpty;
        if (repeat_) {
            repeats_.push_back(RepeatedSection{std::move(upper), std::string(headerLine), {}});
            return;
        }
        slot = static_cast<uint32_t>(sections_.size());
        sections_.push_back(SectionEntry{std::move(upper), std::make_unique<tDaneSekcji>(std::string(headerLine))});
        names_.Added(sections_);
    }

    void Line(std::string_view line) {
        if (repeat_) {
            repeats_.back().lines.emplace_back(line);
            return;
        }
        if (sections_.empty()) Header(std::string_view(), std::string_view());
        pending_.push_back(line);
    }

    void Finish() {
        Flush();
        std::sort(sections_.begin(), sections_.end(), [](const SectionEntry& a, const SectionEntry& b) {
            return cp::CompareText(a.name, b.name) < 0;
        });
        std::stable_sort(repeats_.begin(), repeats_.end(), [](const RepeatedSection& a, const RepeatedSection& b) {
            return cp::CompareText(a.name, b.name) < 0;
        });
    }

private:
    // The sections' upper-cased names by hash, as positions in sections_; open
    // addressing, at most half full.
    class NameTable {
    public:
        static constexpr uint32_t kEmpty = static_cast<uint32_t>(-1);
        // The slot of that name, or the free slot where it would go.
        uint32_t& Find(std::string_view upper, const std::vector<SectionEntry>& sections) {
            if (slots_.empty()) slots_.assign(64, kEmpty);
            const size_t mask = slots_.size() - 1;
            for (size_t i = std::hash<std::string_view>()(upper) & mask;; i = (i + 1) & mask)
                if (slots_[i] == kEmpty || sections[slots_[i]].name == upper) return slots_[i];
        }
        // After a name was written into the slot Find gave.
        void Added(const std::vector<SectionEntry>& sections) {
            if (2 * sections.size() <= slots_.size()) return;
            slots_.assign(2 * slots_.size(), kEmpty);
            for (uint32_t i = 0; i < sections.size(); ++i) Find(sections[i].name, sections) = i;
        }
    private:
        std::vector<uint32_t> slots_;
    };

    void Flush() {
        if (!repeat_ && !sections_.empty() && !pending_.empty()) sections_.back().section->AddLines(pending_, text_);
        pending_.clear();
    }

    std::vector<SectionEntry>& sections_;
    std::vector<RepeatedSection>& repeats_;
    std::shared_ptr<const std::string> text_;
    NameTable names_;
    std::vector<std::string_view> pending_;  // lines of the last section, not yet handed to it
    bool repeat_ = false;                    // the lines go to the last repeated section
};

tListaIni::tListaIni(std::string fileName, uint32_t flags) : fileName_(std::move(fileName)), flags_(flags) {}

tListaIni::~tListaIni() = default;

int tListaIni::FindSection(std::string_view name) const {
    if (profile_) return -1;
    // The order weights ignore letter case, so the caller's spelling needs no upper-casing.
    const auto it = std::lower_bound(sections_.begin(), sections_.end(), name,
                                     [](const SectionEntry& e, std::string_view n) { return cp::CompareText(e.name, n) < 0; });
    if (it == sections_.end() || cp::CompareText(it->name, name) != 0) return -1;
    return static_cast<int>(it - sections_.begin());
}

tDaneSekcji* tListaIni::GetSection(std::string_view name, bool create) {
    if (profile_) return nullptr;
    const int index = FindSection(name);
    if (index >= 0) return sections_[index].section.get();
    if (!create) return nullptr;
    std::string upper = cp::UpperCase(name);
    const auto at = std::lower_bound(sections_.begin(), sections_.end(), upper,
                                     [](const SectionEntry& e, const std::string& n) { return cp::CompareText(e.name, n) < 0; });
    std::string header;
    header.reserve(name.size() + 2);
    header.append(1, '[').append(name).append(1, ']');
    auto section = std::make_unique<tDaneSekcji>(std::move(header));
    tDaneSekcji* result = section.get();
    sections_.insert(at, SectionEntry{std::move(upper), std::move(section)});
    return result;
}

std::string tListaIni::ReadValue(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    if (profile_) return profile_->ReadString(section, key, defaultValue);
    if (key.empty()) return defaultValue;
    const int index = FindSection(section);
    if (index < 0) return defaultValue;
    const tDaneSekcji& lines = *sections_[index].section;
    const int position = lines.IndexOfKey(key);
    if (position < 0) return defaultValue;
    return std::string(ValuePart(lines[position]));
}

void tListaIni::WriteValue(const std::string& section, const std::string& key, const std::string& value) {
    if (profile_) {
        profile_->WriteString(section, key, value);
        return;
    }
    tDaneSekcji& lines = *GetSection(section, true);
    std::string line = key + "=" + value;
    const int position = lines.IndexOfKey(key);
    if (position >= 0) {
        if (lines[position] != line) Changed();
        lines.ReplaceLine(position, line);
    } else {
        lines.AddLine(line);
        Changed();
    }
}

void tListaIni::EraseSection(const std::string& section) {
    if (profile_) {
        profile_->EraseSection(section);
        return;
    }
    const int index = FindSection(section);
    if (index < 0) return;
    sections_.erase(sections_.begin() + index);
    Changed();
}

void tListaIni::ClearSection(const std::string& section) {
    if (profile_) {
        // The profile functions drop an empty section; a key written and deleted again
        // leaves it present.
        profile_->EraseSection(section);
        profile_->WriteString(section, "?", "");
        profile_->DeleteKey(section, "?");
        return;
    }
    EraseSection(section);
    GetSection(section, true);
}

void tListaIni::ReadSectionLines(const std::string& section, framework::TStringList& lines) const {
    if (profile_) {
        profile_->ReadSectionValues(section, lines);
        return;
    }
    const int index = FindSection(section);
    if (index < 0) return;
    const std::span<const std::string_view> source = sections_[index].section->Lines();
    if (std::none_of(source.begin(), source.end(), [](std::string_view line) { return line.empty(); })) {
        lines.AddLines(source);
        return;
    }
    for (const std::string_view line : source)
        if (!line.empty()) lines.Add(std::string(line));
}

void tListaIni::WriteSectionValues(const std::string& section, const framework::TStringList& lines) {
    for (int i = 0; i < lines.Count(); ++i)
        WriteValue(section, std::string(NamePart(lines[i])), std::string(ValuePart(lines[i])));
}

void tListaIni::ClearSections() {
    if (!sections_.empty() || !repeats_.empty()) Changed();
    RemoveAllSections();
}

void tListaIni::ParseText(std::string fileText) {
    if (profile_) return;
    RemoveAllSections();
    dirty_ = false;
    // The sections keep their lines in this one text.
    const auto shared = std::make_shared<const std::string>(std::move(fileText));
    Builder builder(sections_, repeats_, shared);
    const char* const data = shared->data();
    const size_t size = shared->size();
    // The next CR and the next LF are each searched for once, so no byte is scanned twice.
    auto find = [data, size](char c, size_t from) {
        const void* hit = std::memchr(data + from, c, size - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : size;
    };
    size_t pos = 0, nextCr = 0, nextLf = 0;
    bool haveCr = false, haveLf = false;
    while (pos < size) {
        if (!haveCr || nextCr < pos) nextCr = find('\r', pos), haveCr = true;
        if (!haveLf || nextLf < pos) nextLf = find('\n', pos), haveLf = true;
        const size_t lineEnd = std::min(nextCr, nextLf);
        const std::string_view line(data + pos, lineEnd - pos);
        pos = lineEnd;
        if (pos < size) pos += (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') ? 2 : 1;
        if (line.empty()) continue;
        size_t first = 0;
        while (first < line.size() && line[first] == ' ') ++first;
        if (first < line.size() && line[first] == '[') {
            const size_t nameStart = first + 1;
            builder.Header(line, nameStart < line.size() ? line.substr(nameStart, line.size() - nameStart - 1)
                                                         : std::string_view());
        } else {
            builder.Line(line);
        }
    }
    builder.Finish();
}

void tListaIni::ParseLines(const framework::TStringList* lines) {
    if (!lines || profile_) return;
    ClearSections();
    // The kept lines are joined into one text, which the sections then share as they
    // share a file's text: one copy instead of one per line.
    size_t size = 0;
    for (int i = 0; i < lines->Count(); ++i) size += UpToNul((*lines)[i]).size();
    auto joined = std::make_shared<std::string>();
    joined->reserve(size);
    for (int i = 0; i < lines->Count(); ++i) joined->append(UpToNul((*lines)[i]));
    Builder builder(sections_, repeats_, joined);
    size_t at = 0;
    for (int i = 0; i < lines->Count(); ++i) {
        const std::string_view line = std::string_view(*joined).substr(at, UpToNul((*lines)[i]).size());
        at += line.size();
        if (line.empty()) continue;
        if (line[0] == '[')
            builder.Header(line, line.size() > 1 ? line.substr(1, line.size() - 2) : std::string_view());
        else
            builder.Line(line);
    }
    builder.Finish();
}

std::string tListaIni::FileImage() const {
    size_t size = 0;
    for (const SectionEntry& entry : sections_) {
        const tDaneSekcji& section = *entry.section;
        size += section.HeaderLine().size() + 4;
        for (int i = 0; i < section.Count(); ++i) size += section[i].size() + 2;
    }
    std::string image;
    image.reserve(size);
    auto writeLine = [&image](std::string_view line) {
        image += line;
        image += "\r\n";
    };
    // Each name's repeated sections follow the first section of that name, or stand
    // where it would stand when it is gone.
    size_t repeat = 0;
    auto writeRepeatsUpTo = [&](std::string_view name, bool including) {
        for (; repeat < repeats_.size(); ++repeat) {
            const int order = cp::CompareText(repeats_[repeat].name, name);
            if (order > 0 || (order == 0 && !including)) break;
            writeLine(repeats_[repeat].headerLine);
            for (const std::string& line : repeats_[repeat].lines) writeLine(line);
            image += "\r\n";
        }
    };
    for (const SectionEntry& entry : sections_) {
        writeRepeatsUpTo(entry.name, false);
        const tDaneSekcji& section = *entry.section;
        writeLine(section.HeaderLine());
        for (int i = 0; i < section.Count(); ++i) writeLine(section[i]);
        image += "\r\n";
        writeRepeatsUpTo(entry.name, true);
    }
    for (; repeat < repeats_.size(); ++repeat) {
        writeLine(repeats_[repeat].headerLine);
        for (const std::string& line : repeats_[repeat].lines) writeLine(line);
        image += "\r\n";
    }
    return image;
}

}  // namespace ini
