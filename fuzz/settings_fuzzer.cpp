// Any bytes as the settings file mirovalt.ini (up to the first NUL), the rest as a
// folder the program stores under katDTA. What the document writes must read back as
// the same document and the same values; storing a value must read back as that value
// (trimmed), also after the file is written and read again, and leave every other
// setting as it was; storing the value a key already holds changes nothing. Every
// setting the program reads is also read as a number and as a flag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "placement/mem_ini_file.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

struct Key {
    const char* section;
    const char* key;
};

// What the program keeps in its settings file.
constexpr Key kKeys[] = {{"param", "katDTA"},          {"param", "katArch"},       {"param", "SaveModified"},
                         {"form_miroValt", "State"},   {"form_miroValt", "Left"},  {"form_miroValt", "Top"},
                         {"form_miroValt", "Width"},   {"form_miroValt", "Height"}, {"form_miroValt", "PixelsPerInch"}};
constexpr const char* kMissing = "\x01missing";

void RequireSameValues(const placement::TMemIniFile& a, const placement::TMemIniFile& b, const Key* except) {
    for (const Key& key : kKeys) {
        if (&key == except) continue;
        Require(a.ReadString(key.section, key.key, kMissing) == b.ReadString(key.section, key.key, kMissing));
        Require(a.ValueExists(key.section, key.key) == b.ValueExists(key.section, key.key));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string_view fileText = input.substr(0, nul);
    std::string folder(nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1));
    for (char& c : folder)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';

    placement::TMemIniFile loaded;
    loaded.SetText(fileText);
    Require(!loaded.Modified());
    for (const Key& key : kKeys) {
        (void)loaded.ReadInteger(key.section, key.key, 7);
        (void)loaded.ReadBool(key.section, key.key, true);
    }

    // Written and read again: the same document, the same values.
    const std::string image = loaded.Text();
    placement::TMemIniFile reread;
    reread.SetText(image);
    Require(reread.Text() == image);
    RequireSameValues(loaded, reread, nullptr);

    // A value stored, and stored again unchanged.
    placement::TMemIniFile edited;
    edited.SetText(image);
    const Key& target = kKeys[0];
    const std::string before = edited.ReadString(target.section, target.key, kMissing);
    edited.WriteString(target.section, target.key, folder);
    const std::string stored(placement::Trim(folder));
    Require(edited.ReadString(target.section, target.key, kMissing) == stored);
    Require(edited.Modified() == (before != stored));
    RequireSameValues(loaded, edited, &target);
    edited.SetModified(false);
    edited.WriteString(target.section, target.key, folder);
    Require(!edited.Modified());

    placement::TMemIniFile saved;
    saved.SetText(edited.Text());
    Require(saved.ReadString(target.section, target.key, kMissing) == stored);
    RequireSameValues(loaded, saved, &target);
    Require(saved.Text() == edited.Text());
    return 0;
}
