// Faults Wine cannot produce on real files, through the engine's file-system interface
// (files in memory): a read that fails part-way, message boxes of a wait or a save
// whose messages open the same file again, and the WIN.INI/SYSTEM.INI name rule.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "framework/message_box.h"
#include "framework/string_list.h"
#include "ini/file_primitives.h"
#include "ini/file_waits.h"
#include "ini/ini_file.h"
#include "ini/memory_file_system.h"
#include "ini/registry.h"

namespace {

using framework::MessageBoxRequest;
using ini::TIniFile;
namespace mb = framework::mb;

ini::FileWaits NoWaits() {
    ini::FileWaits waits;
    waits.lockWait = std::chrono::milliseconds(0);
    waits.writeRetry = std::chrono::milliseconds(0);
    waits.freshness = std::chrono::milliseconds(0);
    waits.retryPause = std::chrono::milliseconds(0);
    return waits;
}

class FileFaults : public ::testing::Test {
protected:
    FileFaults() : waits_(NoWaits()), standIn_(files) { ini::ShutdownIniEngine(); }
    ~FileFaults() override { ini::ShutdownIniEngine(); }

    // Answers every box with `answer` after running `onBox` (given the box's number).
    void AnswerBoxes(int answer, std::function<void(int)> onBox = nullptr) {
        boxes_ = std::make_unique<framework::ScopedMessageBoxHandler>(
            [this, answer, onBox](const MessageBoxRequest& request) {
                shown.push_back(request);
                if (onBox) onBox(static_cast<int>(shown.size()) - 1);
                return answer;
            });
    }

    ini::MemoryFileSystem files;
    std::vector<MessageBoxRequest> shown;
    const std::string path = "C:\\Dane\\1a.dta";

private:
    ini::ScopedFileWaits waits_;
    ini::ScopedFileSystem standIn_;
    std::unique_ptr<framework::ScopedMessageBoxHandler> boxes_;
};

// A read cut short by another program's byte-range lock is no read: the facade waits and
// asks as for a locked file, and never takes the part for the whole file.
TEST_F(FileFaults, AReadFailingPartWayIsALockedFile) {
    files.files[path] = "[charcode]\r\n1=2\r\n[form_1]\r\nsymbol=A\r\nP1=old\r\n";
    files.readFails = [](const std::string&) { return true; };
    AnswerBoxes(mb::kIdCancel);
    EXPECT_THROW(TIniFile ini(path), framework::EAbort);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(path), std::string::npos);
    EXPECT_EQ(ini::IniRegistry().FindDocument(path), nullptr);
}

TEST_F(FileFaults, AfterTheUsersOkTheWholeFileIsReadOnceTheReadWorks) {
    const std::string text = "[form_1]\r\nsymbol=A\r\nP1=old\r\n\r\n[form_2]\r\nsymbol=B\r\n\r\n";
    files.files[path] = text;
    files.readFails = [](const std::string&) { return true; };
    AnswerBoxes(mb::kIdOk, [this](int) { files.readFails = nullptr; });
    {
        TIniFile ini(path);
        framework::TStringList lines;
        lines.Add("P1=new");
        ini.ClearSection("form_1");
        ini.WriteSectionValues("form_1", lines);
    }
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(files.files[path], "[form_1]\r\nP1=new\r\n\r\n[form_2]\r\nsymbol=B\r\n\r\n");
}

#ifndef _WIN32
// The same through the platform's own file system: a file that opens but whose read
// fails (on Linux, /proc/self/mem at offset 0) is never taken as an empty file.
TEST_F(FileFaults, APlatformReadThatFailsIsNoText) {
    const std::string name = "/proc/self/mem";
    ASSERT_TRUE(ini::PlatformFiles().IsFile(name));
    EXPECT_EQ(ini::PlatformFiles().ReadShared(name), std::nullopt);
    ini::ScopedFileSystem platform(ini::PlatformFiles());
    AnswerBoxes(mb::kIdCancel);
    EXPECT_THROW(TIniFile ini(name), framework::EAbort);
    EXPECT_EQ(shown.size(), 1u);
}
#endif

// A box of the wait runs the program's messages; one of them opens the same file. The
// first open then uses the document registered meanwhile (no freed one).
TEST_F(FileFaults, AnOpenDuringTheLockQuestionOfTheSameFileIsShared) {
    files.files[path] = "[s]\r\nk=1\r\n";
    files.readFails = [](const std::string&) { return true; };
    AnswerBoxes(mb::kIdOk, [this](int) {
        files.readFails = nullptr;
        TIniFile nested(path);
        framework::TStringList lines;
        lines.Add("n=2");
        nested.WriteSectionValues("s", lines);
    });
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("s", "k", ""), "1");
        EXPECT_EQ(ini.ReadString("s", "n", ""), "2");
        framework::TStringList lines;
        lines.Add("m=3");
        ini.WriteSectionValues("s", lines);
    }
    EXPECT_EQ(ini::IniRegistry().DocumentCount(), 1);
    EXPECT_EQ(files.files[path], "[s]\r\nk=1\r\nn=2\r\nm=3\r\n\r\n");
}

// A change made by an open run from a box of the save is not in the image being saved:
// the document stays dirty and the change is written too.
TEST_F(FileFaults, AChangeMadeDuringASaveIsWrittenAsWell) {
    files.files[path] = "[s]\r\nk=1\r\n";
    bool failing = true;
    files.writeFails = [&failing, this](const std::string& name) { return failing && name == path; };
    AnswerBoxes(mb::kIdOk, [&failing, this](int box) {
        if (box != 0) return;
        failing = false;
        TIniFile nested(path);
        framework::TStringList lines;
        lines.Add("n=2");
        nested.WriteSectionValues("s", lines);
    });
    {
        TIniFile ini(path);
        framework::TStringList lines;
        lines.Add("k=2");
        ini.WriteSectionValues("s", lines);
    }
    EXPECT_EQ(shown.size(), 2u);  // the data went to a temporary file first
    EXPECT_EQ(files.files[path], "[s]\r\nk=2\r\nn=2\r\n\r\n");
    ASSERT_NE(ini::IniRegistry().FindDocument(path), nullptr);
    EXPECT_FALSE(ini::IniRegistry().FindDocument(path)->Dirty());
}

// Only the file name decides whether a file stands for the system's WIN.INI or
// SYSTEM.INI; a folder of such a name holds ordinary files.
TEST_F(FileFaults, TheSystemFileRuleLooksAtTheFileNameOnly) {
    files.executablePath = "C:\\Program\\mirovalt.exe";
    files.files["C:\\Program\\1a.dta"] = "[s]\r\nk=beside the program\r\n";
    files.files["C:\\Program\\win.ini"] = "[s]\r\nk=beside the program\r\n";
    files.files["C:\\Dane\\WIN.INI.stare\\1a.dta"] = "[s]\r\nk=own\r\n";
    files.files["C:\\Dane\\SYSTEM.INI\\1a.dta"] = "[s]\r\nk=own\r\n";
    files.files["C:\\Program\\mywin.ini"] = "[s]\r\nk=beside the program\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Dane\\WIN.INI.stare\\1a.dta", "own"},
        {"C:\\Dane\\SYSTEM.INI\\1a.dta", "own"},
        {"C:\\Dane\\mywin.ini", "beside the program"},
        {"C:\\Windows\\win.ini", "beside the program"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(TIniFile(name).ReadString("s", "k", ""), expected) << name;
}

}  // namespace
