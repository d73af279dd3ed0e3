// The registry and the facade on real files: sharing, writing on the last release,
// reuse with the freshness check, the keep list, shutdown.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/message_box.h"
#include "framework/string_list.h"
#include "ini/ini_file.h"
#include "ini/registry.h"
#include "tests/ini/test_files.h"

namespace {

using ini::TIniFile;
using ini_test::EngineTest;
using ini_test::ReadBytes;
using ini_test::WriteBytes;

using Cache = EngineTest;

TEST_F(Cache, TwoFacadesShareOneDocumentWrittenWhenTheLastLeaves) {
    const std::string path = dir / "a.dta";
    // The file starts with LF line ends, so the rewritten image below, with CR LF line ends and a
    // blank line closing each section, shows exactly when a write happened.
    WriteBytes(path, "[s]\nk=old\n");
    auto first = std::make_unique<TIniFile>(path);
    {
        TIniFile second(path);
        framework::TStringList lines;
        lines.Add("k=new");
        second.WriteSectionValues("s", lines);
        EXPECT_EQ(first->ReadString("s", "k", ""), "new");
    }
    // The second facade has left, but the first still uses the shared document, so nothing has
    // been written yet and the file still holds the old bytes.
    EXPECT_EQ(ReadBytes(path), "[s]\nk=old\n");
    first.reset();
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=new\r\n\r\n");
}

TEST_F(Cache, ReadingOnlyNeverWrites) {
    // Neither a first read nor a re-read after a change on disk rewrites the file
    // (a rewrite would sort its sections and drop its blank lines and duplicates).
    const std::string path = dir / "a.dta";
    const std::string text = "[B]\nx=1\nx=2\n\n[A]\n";
    WriteBytes(path, text);
    // The lowercase "b" finds section "[B]", and the later duplicate x=2 answers rather than x=1.
    EXPECT_EQ(TIniFile(path).ReadString("b", "x", ""), "2");
    EXPECT_EQ(ReadBytes(path), text);

    WriteBytes(path, text + "y=3\n");
    // The appended line and the shifted date make the kept document stale, so this facade reads
    // the file again.
    ini_test::ShiftFileTime(path, std::chrono::seconds(10));
    EXPECT_EQ(TIniFile(path).ReadString("a", "y", ""), "3");
    // A document filled by reading is not dirty, so its release has nothing to write.
    EXPECT_FALSE(ini::IniRegistry().FindDocument(path)->Dirty());
    EXPECT_EQ(ReadBytes(path), text + "y=3\n");
}

TEST_F(Cache, ReuseComparesTheFileDate) {
    const std::string path = dir / "a.dta";
    // Once this facade is released, the document stays in the registry's keep list with the size
    // and date it was read with.
    WriteBytes(path, "[s]\nk=1\n");
    { TIniFile ini(path); }

    // Same date: the kept document is reused as it is.
    ini_test::ReplaceKeepingDate(path, "[s]\nk=2\n");
    { EXPECT_EQ(TIniFile(path).ReadString("s", "k", ""), "1"); }

    // Another date: the file is read again.
    ini_test::ShiftFileTime(path, std::chrono::seconds(4));
    { EXPECT_EQ(TIniFile(path).ReadString("s", "k", ""), "2"); }

    // A rewrite within the same two seconds counts too.
    ini_test::ReplaceKeepingDate(path, "[s]\nk=3\n");
    // Even a 300 millisecond shift differs from the recorded time, so the check compares more
    // finely than whole seconds.
    ini_test::ShiftFileTime(path, std::chrono::milliseconds(300));
    { EXPECT_EQ(TIniFile(path).ReadString("s", "k", ""), "3"); }
}

TEST_F(Cache, NoDateLookWithinTheFreshnessPeriod) {
    ini::FileWaits waits = ini::CurrentFileWaits();
    waits.freshness = std::chrono::hours(1);
    // This installs waits with a one-hour freshness; every other wait keeps its current value.
    ini::ScopedFileWaits longFreshness(waits);
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    { TIniFile ini(path); }
    WriteBytes(path, "[s]\nk=2\n");
    ini_test::ShiftFileTime(path, std::chrono::seconds(4));
    // The kept document is reused within the freshness period without looking at the file, so the
    // shifted date and the new text go unnoticed and 1 comes back.
    EXPECT_EQ(TIniFile(path).ReadString("s", "k", ""), "1");
}

TEST_F(Cache, TheEleventhReleasedFileEndsTheFirstOnesKeep) {
    // Files f0 to f10 are each opened and released once, in that order, so f0 is the oldest
    // released.
    for (int i = 0; i <= 10; ++i) {
        const std::string number = std::to_string(i);
        WriteBytes(dir / ("f" + number), "[s]\nk=" + number + "\n");
        TIniFile ini(dir / ("f" + number));
    }
    ini::tPlikiIni& registry = ini::IniRegistry();
    // The keep list holds ten, so releasing f10 pushed f0 out of the registry altogether while f1
    // stayed.
    EXPECT_EQ(registry.KeptCount(), 10u);
    EXPECT_EQ(registry.FindDocument(dir / "f0"), nullptr);
    EXPECT_NE(registry.FindDocument(dir / "f1"), nullptr);

    // Reopened, it is read from the disk even though its date did not change; the
    // kept one is reused, its file's size and date being those it was read with.
    ini_test::ReplaceKeepingDate(dir / "f0", "[s]\nk=changed\n");
    ini_test::ReplaceKeepingDate(dir / "f1", "[s]\nk=c\n");
    // "k=c" has the same length as "k=1" and the date was kept, so the kept document still answers
    // 1.
    EXPECT_EQ(TIniFile(dir / "f1").ReadString("s", "k", ""), "1");
    // f0 is no longer kept, so it is read from disk anew.
    EXPECT_EQ(TIniFile(dir / "f0").ReadString("s", "k", ""), "changed");
}

TEST_F(Cache, NamesAreKeysWithoutCaseAndWithoutPathNormalisation) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    const std::string other = dir / "sub";
    // The subdirectory must exist so that "sub/../a.dta" names the same file on disk.
    std::filesystem::create_directories(other);
    TIniFile lower(path);
    TIniFile upper(dir / "A.DTA");
    TIniFile roundabout(dir / "sub/../a.dta");
    // "A.DTA" matches "a.dta" without case and shares its document, but the roundabout spelling is
    // a different key, giving two documents; the first is used by two facades.
    EXPECT_EQ(ini::IniRegistry().DocumentCount(), 2);
    EXPECT_EQ(ini::IniRegistry().FindDocument(path)->UseCount(), 2);
}

TEST_F(Cache, MissingFileIsCreatedOnlyWithSomethingToWrite) {
    const std::string path = dir / "new.dta";
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("s", "k", "dflt"), "dflt");
        EXPECT_EQ(ini.ReadInteger("s", "k", 7), 7);
        ini.ClearSection("s");
        framework::TStringList none;
        ini.WriteSectionValues("s", none);
    }
    // The failed reads, clearing a missing section and writing an empty list left the document
    // clean, so its release created no file.
    EXPECT_FALSE(ini_test::Exists(path));
    {
        TIniFile ini(path);
        framework::TStringList lines;
        lines.Add("P1=x");
        ini.WriteSectionValues("form_1", lines);
    }
    // The section cleared before stayed in the kept document, empty.
    EXPECT_EQ(ReadBytes(path), "[form_1]\r\nP1=x\r\n\r\n[s]\r\n\r\n");
}

TEST_F(Cache, ShorterImageCutsTheFileAndSectionsComeOutSorted) {
    const std::string path = dir / "a.dta";
    // The starting file is far longer than the image left after clearing form_2, so reading back
    // exactly that image shows the write cut the file to its new length.
    WriteBytes(path, "[form_2]\nP1=" + std::string(5000, 'x') + "\n[form_1]\nP1=a\n");
    {
        TIniFile ini(path);
        ini.ClearSection("form_2");
    }
    // form_1 comes before form_2 even though it came second in the file.
    EXPECT_EQ(ReadBytes(path), "[form_1]\r\nP1=a\r\n\r\n[form_2]\r\n\r\n");
}

TEST_F(Cache, ArchiveStyleRewriteOfOneSection) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[charcode]\n185=165\n[form_1]\nsymbol=S\nP1=old\nP2=old\n[form_2]\nP1=keep\n");
    {
        TIniFile ini(path);
        framework::TStringList charcode;
        // The charcode lines come back verbatim, with CR LF after each.
        ini.ReadSectionLines("charcode", charcode);
        EXPECT_EQ(charcode.Text(), "185=165\r\n");
        framework::TStringList fields;
        for (const char* line : {"symbol=S", "P1=new", "P3=added"}) fields.Add(line);
        ini.ClearSection("form_1");
        // Clearing and then writing replaces form_1's lines: P2 goes and P3 is added, while
        // charcode and form_2 come out unchanged.
        ini.WriteSectionValues("form_1", fields);
    }
    EXPECT_EQ(ReadBytes(path),
              "[charcode]\r\n185=165\r\n\r\n[form_1]\r\nsymbol=S\r\nP1=new\r\nP3=added\r\n\r\n[form_2]\r\nP1=keep\r\n\r\n");
}

TEST_F(Cache, UpdateFileWritesNow) {
    const std::string path = dir / "a.dta";
    TIniFile ini(path);
    framework::TStringList lines;
    lines.Add("k=1");
    ini.WriteSectionValues("s", lines);
    // The write made the document dirty, but nothing reaches the disk while a facade still uses
    // it.
    EXPECT_FALSE(ini_test::Exists(path));
    // UpdateFile writes the image at once, without waiting for the last release.
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=1\r\n\r\n");
}

TEST_F(Cache, ReadIntegerConvertsAsStored) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[Formularze]\nCount=0x1F\nhex=$10\nsp= 42\nneg=-5\nbad=12abc\nempty=\n");
    TIniFile ini(path);
    // Section and key names match without case; "0x1F" reads as 31 and "$10" as 16.
    EXPECT_EQ(ini.ReadInteger("formularze", "count", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Formularze", "hex", 0), 16);
    EXPECT_EQ(ini.ReadInteger("Formularze", "sp", 0), 42);
    EXPECT_EQ(ini.ReadInteger("Formularze", "neg", 0), -5);
    // "12abc" and an empty value do not convert, so the given default comes back.
    EXPECT_EQ(ini.ReadInteger("Formularze", "bad", 3), 3);
    EXPECT_EQ(ini.ReadInteger("Formularze", "empty", 4), 4);
}

TEST_F(Cache, ReadSectionLinesNotifiesTheListOnce) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\na=1\nb=2\nc=3\n");
    TIniFile ini(path);
    framework::TStringList lines;
    int changes = 0;
    // The handler counts every change notification the list sends.
    lines.OnChange = [&changes] { ++changes; };
    ini.ReadSectionLines("s", lines);
    EXPECT_EQ(lines.Count(), 3);
    // Three lines arrive with one notification, and the update count is back to zero, so the read
    // wrapped its additions in a single update.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lines.UpdateCount(), 0);
}

TEST_F(Cache, ShutdownWritesDocumentsStillInUse) {
    const std::string path = dir / "a.dta";
    auto ini = std::make_unique<TIniFile>(path);
    auto second = std::make_unique<TIniFile>(path);
    framework::TStringList lines;
    lines.Add("k=1");
    ini->WriteSectionValues("s", lines);
    // Shutdown writes the dirty document even though two facades still hold it, then removes the
    // registry, as the next check shows.
    ini::ShutdownIniEngine();
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=1\r\n\r\n");
    EXPECT_EQ(ini::ExistingIniRegistry(), nullptr);
    ini.reset();  // after shutdown a facade's release does nothing
    second.reset();
}

TEST_F(Cache, FlushWritesADocumentOpenedNeverToBeSaved) {
    const std::string path = dir / "a.dta";
    ini::tPlikiIni& registry = ini::IniRegistry();
    // The document is opened through the registry itself, with the never-save flag.
    ini::tListaIni& document = registry.OpenDocument(path, nullptr, ini::tListaIni::kNeverSave);
    document.WriteValue("s", "k", "1");
    // FlushDocument writes the image despite that flag and leaves the flag as it was.
    registry.FlushDocument(path);
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=1\r\n\r\n");
    EXPECT_EQ(document.Flags(), ini::tListaIni::kNeverSave);

    document.WriteValue("s", "k", "2");
    // Closing the last use does not save the later change, so the file still holds k=1.
    registry.CloseDocument(path);
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=1\r\n\r\n");
}

TEST_F(Cache, ReopeningWithLinesOrDiscardReplacesTheContents) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    ini::tPlikiIni& registry = ini::IniRegistry();
    registry.OpenDocument(path, nullptr, 0);
    framework::TStringList lines;
    lines.Add("[t]");
    lines.Add("q=2");
    // Reopening an open path with lines replaces its sections with those lines: [t] appears and
    // [s] is gone.
    ini::tListaIni& document = registry.OpenDocument(path, &lines, 0);
    EXPECT_EQ(document.ReadValue("t", "q", ""), "2");
    EXPECT_EQ(document.FindSection("s"), -1);
    // The discard flag empties the document on reopening.
    registry.OpenDocument(path, nullptr, ini::tListaIni::kDiscardOnReopen);
    EXPECT_EQ(document.SectionCount(), 0);
    // Each OpenDocument call added a use and none was closed, so three uses remain.
    EXPECT_EQ(document.UseCount(), 3);
}

}  // namespace

namespace {

// What a reopened kept document shows after its file was rewritten behind its back.
struct RewriteCase {
    const char* what;
    const char* rewritten;
    std::chrono::milliseconds dateShift;
    const char* expected;
};

TEST_F(Cache, ReuseSeesEveryRewriteThatChangesTheSizeOrTheTime) {
    const RewriteCase cases[] = {
        {"same size, same date: reused", "k=2", std::chrono::milliseconds(0), "1"},
        {"other size, same date", "k=22", std::chrono::milliseconds(0), "22"},
        {"same size, a millisecond later", "k=3", std::chrono::milliseconds(1), "3"},
        {"same size, a second earlier", "k=4", std::chrono::milliseconds(-1000), "4"},
    };
    const std::string path = dir / "a.dta";
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Shutting down first removes the registry, so no document kept by an earlier case can
        // answer.
        ini::ShutdownIniEngine();
        WriteBytes(path, "[s]\nk=1\n");
        { TIniFile ini(path); }
        ini_test::ReplaceKeepingDate(path, std::string("[s]\n") + c.rewritten + "\n");
        if (c.dateShift.count() != 0) ini_test::ShiftFileTime(path, c.dateShift);
        EXPECT_EQ(TIniFile(path).ReadString("s", "k", ""), c.expected);
    }
}

TEST_F(Cache, ReuseRightAfterTheReadStillLooksAtTheFile) {
    // No period of grace: a file rewritten at once after it was read is read again.
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    { TIniFile ini(path); }
    // "k=12" is one byte longer than "k=1", so the size alone differs from the kept one.
    WriteBytes(path, "[s]\nk=12\n");
    EXPECT_EQ(TIniFile(path).ReadString("s", "k", ""), "12");
}

TEST_F(Cache, WhileReleasedDocumentsAreAllKeptEachIsReusedUntilItsFileChanges) {
    constexpr int kFiles = 25;
    auto name = [this](int i) { return dir / ("f" + std::to_string(i)); };
    auto value = [&name](int i) { return TIniFile(name(i)).ReadString("s", "k", ""); };
    ini::tPlikiIni& registry = ini::IniRegistry();
    {
        // While this object lives, every released document is kept, beyond the usual ten.
        ini::KeepReleasedDocuments keepAll;
        for (int i = 0; i < kFiles; ++i) {
            WriteBytes(name(i), "[s]\nk=" + std::string(1, static_cast<char>('a' + i)) + "\n");
            TIniFile ini(name(i));
        }
        EXPECT_EQ(registry.KeptCount(), static_cast<size_t>(kFiles));
        // Same size and date: the kept document answers; another size: the file does;
        // a file gone: nothing; a new file: its contents.
        ini_test::ReplaceKeepingDate(name(0), "[s]\nk=X\n");
        ini_test::ReplaceKeepingDate(name(1), "[s]\nk=longer\n");
        std::filesystem::remove(name(2));
        WriteBytes(name(kFiles), "[s]\nk=new\n");
        // "k=X" has the same size as "k=a" and the date was kept, so the kept document answers
        // "a".
        EXPECT_EQ(value(0), "a");
        EXPECT_EQ(value(1), "longer");
        // The removed file yields the empty default.
        EXPECT_EQ(value(2), "");
        EXPECT_EQ(value(kFiles), "new");
        for (int i = 3; i < kFiles; ++i) EXPECT_EQ(value(i), std::string(1, static_cast<char>('a' + i)));
        EXPECT_EQ(registry.KeptCount(), static_cast<size_t>(kFiles + 1));
    }
    // Afterwards the ten most recently released stay, the others left the registry.
    EXPECT_EQ(registry.KeptCount(), ini::tPlikiIni::kKeepCount);
    EXPECT_EQ(registry.DocumentCount(), static_cast<int>(ini::tPlikiIni::kKeepCount));
    // The last releases ran 0, 1, 2, then 25, then 3 to 24, so f15 to f24 are the ten most recent
    // and f14 is gone.
    EXPECT_EQ(registry.FindDocument(name(kFiles - 11)), nullptr);
    EXPECT_NE(registry.FindDocument(name(kFiles - 1)), nullptr);
    // Released one more time, the keep list holds ten again.
    { TIniFile ini(name(0)); }
    EXPECT_EQ(registry.KeptCount(), ini::tPlikiIni::kKeepCount);
}

}  // namespace
