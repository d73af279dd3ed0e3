// WIN.INI and SYSTEM.INI: a copy beside the program is an ordinary document; without
// one, the document goes through the system's private-profile functions.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "framework/file_names.h"
#include "framework/files.h"
#include "framework/string_list.h"
#include "ini/ini_file.h"
#include "ini/registry.h"
#include "tests/ini/test_files.h"

namespace {

using ini::TIniFile;

// The executable's folder, ending in a separator, so that "win.ini" can be appended directly.
std::string ProgramDir() { return framework::ExtractFilePath(framework::ExeFileName()); }

std::string Profile(const char* section, const char* key, const char* file) {
    char buffer[4096];
    const DWORD n = GetPrivateProfileStringA(section, key, "<none>", buffer, sizeof buffer, file);
    return std::string(buffer, n);
}

class SystemIni : public ini_test::EngineTest {
protected:
    // Shuts the engine down first so nothing is saved afterwards, then deletes the copy beside the
    // program and drops the test section from the system's win.ini (a null key removes the whole
    // section).
    ~SystemIni() override {
        ini::ShutdownIniEngine();
        DeleteFileA((ProgramDir() + "win.ini").c_str());
        WritePrivateProfileStringA(kSection, nullptr, nullptr, "win.ini");
    }
    static constexpr const char* kSection = "mv_ini_test";
};

// The registry finds the document under "WIN.INI" after it was opened as "win.ini", so the lookup
// ignores case.
TEST_F(SystemIni, CopyBesideTheProgramIsAnOrdinaryDocument) {
    const std::string beside = ProgramDir() + "win.ini";
    ini_test::WriteBytes(beside, "[formularze]\nkatalog=C:\\beside\\\n");
    {
        TIniFile ini("win.ini");
        EXPECT_EQ(ini.ReadString("formularze", "katalog", ""), "C:\\beside\\");
        const ini::tListaIni* document = ini::IniRegistry().FindDocument("WIN.INI");
        ASSERT_NE(document, nullptr);
        EXPECT_FALSE(document->ProfileBacked());
        EXPECT_EQ(document->FileName(), beside);
        framework::TStringList lines;
        lines.Add("kat_danych=D:\\");
        ini.WriteSectionValues("formularze", lines);
    }
    EXPECT_EQ(ini_test::ReadBytes(beside), "[formularze]\r\nkatalog=C:\\beside\\\r\nkat_danych=D:\\\r\n\r\n");
    // The write went only to the copy; the system profile has no test section.
    EXPECT_EQ(Profile(kSection, "a", "win.ini"), "<none>");
}

// The precondition that no copy sits beside the program is checked first, since a leftover copy
// would take the ordinary-document path.
TEST_F(SystemIni, WithoutACopyTheProfileFunctionsAreUsed) {
    ASSERT_EQ(GetFileAttributesA((ProgramDir() + "win.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    TIniFile ini("win.ini");
    ASSERT_TRUE(ini::IniRegistry().FindDocument("win.ini")->ProfileBacked());

    framework::TStringList lines;
    lines.Add("a=1");
    lines.Add("b=two words");
    lines.Add("hex=0x10");
    ini.WriteSectionValues(kSection, lines);
    EXPECT_EQ(Profile(kSection, "a", "win.ini"), "1");
    // Key lookup ignores case ("B" finds b), and hex text is converted for ReadInteger (0x10 gives
    // 16).
    EXPECT_EQ(ini.ReadString(kSection, "B", ""), "two words");
    EXPECT_EQ(ini.ReadInteger(kSection, "hex", 0), 16);
    EXPECT_EQ(ini.ReadString(kSection, "missing", "dflt"), "dflt");

    // Section values replace the list's contents.
    framework::TStringList read;
    read.Add("old line");
    // The list's earlier "old line" is replaced, not kept.
    ini.ReadSectionLines(kSection, read);
    EXPECT_EQ(read.Text(), "a=1\r\nb=two words\r\nhex=0x10\r\n");

    // Cleared: present and empty.
    ini.ClearSection(kSection);
    const std::string sections = Profile(nullptr, nullptr, "win.ini");
    bool present = false;
    // The section list is a run of null-terminated names; pos jumps to the next one by its length
    // plus one.
    for (size_t pos = 0; pos < sections.size(); pos += std::strlen(sections.c_str() + pos) + 1)
        if (sections.compare(pos, std::string::npos, kSection, std::strlen(kSection) + 1) == 0 ||
            std::string(sections.c_str() + pos) == kSection)
            present = true;
    EXPECT_TRUE(present);
    char values[256];
    // A result of 0 means the section holds no values, while the loop above showed that the
    // section still exists.
    EXPECT_EQ(GetPrivateProfileSectionA(kSection, values, sizeof values, "win.ini"), 0u);
}

// A name merely ending in win.ini, in the test's own folder, is still backed by the profile
// functions.
TEST_F(SystemIni, AnyNameContainingWinIniQualifies) {
    const std::string path = dir / "mywin.ini";
    {
        TIniFile ini(path);
        EXPECT_TRUE(ini::IniRegistry().FindDocument(path)->ProfileBacked());
        framework::TStringList lines;
        lines.Add("k=v");
        ini.WriteSectionValues("s", lines);
    }
    EXPECT_EQ(Profile("s", "k", path.c_str()), "v");
}

}  // namespace
