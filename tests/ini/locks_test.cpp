// Files held by another handle without sharing, as another program holds them: the
// silent wait, the question, the cancel, the write retries and the temporary file.
#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "framework/file_names.h"
#include "framework/files.h"
#include "framework/message_box.h"
#include "ini/file_primitives.h"
#include "ini/ini_file.h"
#include "ini/registry.h"
#include "tests/ini/test_files.h"

namespace {

using framework::MessageBoxRequest;
using ini::TIniFile;
using ini_test::ReadBytes;
using ini_test::WriteBytes;
namespace mb = framework::mb;

// Opens the file with no sharing at all and keeps it until released (or, with a delay,
// until that time has passed, from another thread).
class Lock {
public:
    // Share mode 0 makes every other open of the file fail with a sharing violation until Release,
    // which is how another program's exclusive hold looks to the engine.
    explicit Lock(const std::string& path, DWORD flags = FILE_ATTRIBUTE_NORMAL)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, flags, nullptr)) {
        // EXPECT rather than ASSERT: a failed open is reported, but the test goes on and then sees
        // no lock at all.
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
    }
    // Joining first means the releaser thread has finished with `this` before the object goes; the
    // Release after it covers a Lock that never had ReleaseAfter called.
    ~Lock() {
        if (releaser_.joinable()) releaser_.join();
        Release();
    }
    void Release() {
        // The atomic swap hands the real handle to exactly one caller, so the test thread and the
        // releaser thread can both call Release and the handle is closed once.
        const HANDLE handle = static_cast<HANDLE>(InterlockedExchangePointer(&handle_, INVALID_HANDLE_VALUE));
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    // Call at most once per Lock: assigning a new thread to a still joinable std::thread
    // terminates the program.
    void ReleaseAfter(std::chrono::milliseconds delay) {
        releaser_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            Release();
        });
    }
private:
    // Read and written from both the test thread and the releaser thread.
    HANDLE volatile handle_;
    std::thread releaser_;
};

// Records every box and answers from a script (the last answer repeats).
class Boxes {
public:
    // The handler is installed while scope_ is built; the fields it uses are declared before
    // scope_, so they already exist, and scope_ is destroyed first, removing the handler before
    // they go.
    explicit Boxes(std::vector<int> answers, std::function<void(int)> onAsk = nullptr)
        : answers_(std::move(answers)), onAsk_(std::move(onAsk)),
          scope_([this](const MessageBoxRequest& r) {
              shown.push_back(r);
              const size_t i = shown.size() - 1;
              // onAsk_ runs before the answer is returned, so a test can change the file (for
              // example drop the lock) before the engine acts on the answer.
              if (onAsk_) onAsk_(static_cast<int>(i));
              // With no script every box gets OK; otherwise box i gets answer i, capped at the
              // last one: for {Ok}, box 1 gives min(1, 0) = 0, so OK again.
              return answers_.empty() ? mb::kIdOk : answers_[std::min(i, answers_.size() - 1)];
          }) {}
    std::vector<MessageBoxRequest> shown;
private:
    std::vector<int> answers_;
    std::function<void(int)> onAsk_;
    framework::ScopedMessageBoxHandler scope_;
};

// The exact text of the engine's question for a file it cannot open because of a lock.
std::string LockedText(const std::string& path) {
    return "Zbiór " + path + " jest chwilowo zablokowany.\nNależy czekać ...";
}

using Locks = ini_test::EngineTest;

// The lock goes after 400 ms, well inside the 3000 ms lockWait of the test waits, so the read
// succeeds with no box; had a box appeared, the Cancel script would have aborted it.
TEST_F(Locks, ReadWaitsSilentlyForAShortLock) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    Boxes boxes({mb::kIdCancel});
    Lock lock(path);
    lock.ReleaseAfter(std::chrono::milliseconds(400));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("s", "k", ""), "1");
    EXPECT_TRUE(boxes.shown.empty());
}

// The lock is never released, so the silent wait runs out and the question appears; Cancel turns
// into EAbort out of the constructor, and no half-read document stays registered.
TEST_F(Locks, ReadAsksAfterTheWaitAndCancelAbortsTheConstructor) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    Boxes boxes({mb::kIdCancel});
    Lock lock(path);
    EXPECT_THROW(TIniFile ini(path), framework::EAbort);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, LockedText(path));
    EXPECT_EQ(boxes.shown[0].caption, "Confirm");
    EXPECT_EQ(boxes.shown[0].flags, mb::kOkCancel | mb::kIconQuestion);
    EXPECT_EQ(ini::IniRegistry().FindDocument(path), nullptr);
}

// Both boxes get OK, the last answer repeating. After the first OK one attempt still meets the
// lock, so box 1 follows at once; its onAsk drops the lock before answering, so the next attempt
// reads the file.
TEST_F(Locks, OkWhileStillLockedAsksAgainAfterOneAttempt) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    Lock lock(path);
    // First OK: still locked, asked again at once. Second time the lock is gone.
    Boxes boxes({mb::kIdOk}, [&lock](int i) {
        if (i == 1) lock.Release();
    });
    TIniFile ini(path);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(ini.ReadString("s", "k", ""), "1");
}

TEST_F(Locks, FileDeletedWhileWaitingIsEmpty) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    Boxes boxes({mb::kIdCancel});
    // Delete-on-close makes the file vanish the moment the lock is released, 300 ms into the wait.
    Lock lock(path, FILE_FLAG_DELETE_ON_CLOSE);
    lock.ReleaseAfter(std::chrono::milliseconds(300));
    const ini::ReadResult result = ini::OpenForReading(path);
    // OpenForReading reports this code with no text, and no box is shown, so a file that
    // disappears during the wait is handled as missing rather than as locked.
    EXPECT_EQ(result.code, 2);
    EXPECT_FALSE(result.text.has_value());
    EXPECT_TRUE(boxes.shown.empty());
}

// The first open leaves the document kept in the registry; moving the file time by 10 s makes the
// next open reread it, and that reread meets the lock.
TEST_F(Locks, CancelledRereadOfAKeptDocumentUnregistersIt) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    { TIniFile ini(path); }
    ini_test::ShiftFileTime(path, std::chrono::seconds(10));
    Boxes boxes({mb::kIdCancel});
    {
        Lock lock(path);
        EXPECT_THROW(TIniFile ini(path), framework::EAbort);
    }
    // The cancelled reread removes the kept document, so the later open reads the file afresh and
    // finds k=1.
    EXPECT_EQ(ini::IniRegistry().FindDocument(path), nullptr);
    EXPECT_EQ(TIniFile(path).ReadString("s", "k", ""), "1");
}

// The lock is taken after the change and before UpdateFile, and released at 400 ms, inside the
// 1500 ms writeRetry, so the save retries without any box; the saved image uses CRLF and ends with
// a blank line.
TEST_F(Locks, WriteRetriesSilentlyForAShortLock) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    Boxes boxes({});
    {
        TIniFile ini(path);
        framework::TStringList lines;
        lines.Add("k=2");
        ini.WriteSectionValues("s", lines);
        Lock lock(path);
        lock.ReleaseAfter(std::chrono::milliseconds(400));
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=2\r\n\r\n");
    EXPECT_TRUE(boxes.shown.empty());
}

// The file-name part of the executable path, which the first box uses as its caption.
std::string ExeFileName() { return framework::ExtractFileName(framework::ExeFileName()); }

// The lock is held through the whole SaveStreamSafely call, so writeRetry runs out: the call
// returns false, the file keeps its old bytes, and two error boxes announce and then name the
// temporary file holding the 100000-character image.
TEST_F(Locks, WriteToAFileThatStaysLockedGoesToATempFile) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    const std::string image = "[s]\r\nk=" + std::string(100000, 'z') + "\r\n\r\n";
    Boxes boxes({});
    bool written = true;
    {
        Lock lock(path);
        written = ini::SaveStreamSafely(image, path);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), "[s]\nk=1\n");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].caption, ExeFileName());
    EXPECT_EQ(boxes.shown[0].text, "Program nie może zapisać pliku: " + path +
                                       " ! \nPlik zostanie zapisany po inną nazwą w katalogu tymczasowym. ");
    EXPECT_EQ(boxes.shown[1].caption, "Proszę zanotować: ");
    for (const MessageBoxRequest& box : boxes.shown) {
        EXPECT_EQ(box.flags, mb::kOk | mb::kIconError);
        EXPECT_EQ(box.owner, nullptr);
    }

    // The second box names the temporary file, which holds the whole image.
    const std::string& text = boxes.shown[1].text;
    const std::string prefix = "Nowa nazwa pliku: ";
    ASSERT_EQ(text.rfind(prefix, 0), 0u);
    // The temporary name is the text between the prefix and the first " .\n".
    const std::string tempName = text.substr(prefix.size(), text.find(" .\n") - prefix.size());
    EXPECT_EQ(text, prefix + tempName + " .\nWłaściwa nazwa pliku: " + path +
                        " .\nPo usunięciu przyczyny blokady pliku należy zapamiętany plik skopiować pod właściwą nazwą.");
    char tempDir[MAX_PATH];
    GetTempPathA(MAX_PATH, tempDir);
    // rfind(x, 0) == 0 is a starts-with test: the temporary file lies in the system temp folder
    // and its name begins with "fri".
    EXPECT_EQ(tempName.rfind(tempDir, 0), 0u) << tempName;
    EXPECT_EQ(tempName.substr(std::string(tempDir).size(), 3), "fri");
    EXPECT_EQ(ReadBytes(tempName), image);
    DeleteFileA(tempName.c_str());
}

// Destroying the facade saves the dirty document; with the file locked that save ends in the
// temporary file, like a direct SaveStreamSafely call.
TEST_F(Locks, FacadeReleaseOnALockedFileKeepsTheDataInATempFile) {
    const std::string path = dir / "a.dta";
    WriteBytes(path, "[s]\nk=1\n");
    Boxes boxes({});
    auto ini = std::make_unique<TIniFile>(path);
    framework::TStringList lines;
    lines.Add("k=2");
    ini->WriteSectionValues("s", lines);
    {
        Lock lock(path);
        ini.reset();
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    const std::string& text = boxes.shown[1].text;
    // 18 is the length of "Nowa nazwa pliku: ", the prefix of the second box checked in the test
    // above.
    const std::string tempName = text.substr(18, text.find(" .\n") - 18);
    EXPECT_EQ(ReadBytes(tempName), "[s]\r\nk=2\r\n\r\n");
    DeleteFileA(tempName.c_str());
    // The document is no longer dirty and is kept; the file on disk is unchanged.
    EXPECT_EQ(ReadBytes(path), "[s]\nk=1\n");
    // The document stays registered and counts as saved although only the temporary file holds the
    // change.
    EXPECT_FALSE(ini::IniRegistry().FindDocument(path)->Dirty());
}

// Another program holding a mapped view of the file: the size of the file cannot be
// cut, while writing into it still works. A shorter image must not leave the new text
// followed by the old tail: the file keeps its old contents whole and the image goes to
// the temporary file. A longer image is written whole or not at all.
class MappedView {
public:
    // Full sharing lets the engine still open the file for writing; the read-only mapping and view
    // are what stop the file from being shortened.
    explicit MappedView(const std::string& path)
        : file_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
          mapping_(CreateFileMappingA(file_, nullptr, PAGE_READONLY, 0, 0, nullptr)),
          view_(mapping_ ? MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0) : nullptr) {
        EXPECT_NE(view_, nullptr) << path;
    }
    // Released in reverse order of creation: view, then mapping, then file.
    ~MappedView() {
        if (view_) UnmapViewOfFile(view_);
        if (mapping_) CloseHandle(mapping_);
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
private:
    HANDLE file_;
    HANDLE mapping_;
    void* view_;
};

// The old file is 5000 characters of filler; one image is much shorter and one is longer, and for
// each either outcome is allowed, but only whole: the image exactly, or the old text untouched
// with the image in the temporary file.
TEST_F(Locks, AMappedViewNeverLeavesTheNewTextFollowedByTheOldTail) {
    const std::string old = "[s]\r\n" + std::string(5000, 'o') + "\r\n[t]\r\nlast=old\r\n";
    const std::string images[] = {"[s]\r\nk=short\r\n\r\n", "[s]\r\nk=" + std::string(9000, 'n') + "\r\n\r\n"};
    for (const std::string& image : images) {
        const std::string path = dir / "mapped.dta";
        WriteBytes(path, old);
        Boxes boxes({});
        bool written = false;
        {
            MappedView view(path);
            written = ini::SaveStreamSafely(image, path);
        }
        // Written: the file must equal the image, with no trace of the old tail and no box.
        if (written) {
            EXPECT_EQ(ReadBytes(path), image);
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        EXPECT_EQ(ReadBytes(path), old);
        ASSERT_EQ(boxes.shown.size(), 2u);
        const std::string& text = boxes.shown[1].text;
        const std::string tempName = text.substr(18, text.find(" .\n") - 18);
        EXPECT_EQ(ReadBytes(tempName), image);
        DeleteFileA(tempName.c_str());
    }
}

}  // namespace
