// The placement component: its property rules, the storages it creates, and the
// window state and position it keeps.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/application.h"
#include "framework/form.h"
#include "framework/message_box.h"
#include "framework/file_names.h"
#include "framework/files.h"
#include "placement/form_placement.h"
#include "tests/e2e/support/program_run.h"

namespace placement {
namespace {

// A component loaded the way a window's stored description loads it.
template <typename Apply>
std::unique_ptr<TFormPlacement> Loaded(framework::TComponent* owner, Apply apply) {
    // Loaded runs apply between BeginLoading and EndLoading, so every setter called there runs in
    // loading mode. The tests below show that texts set while loading are only stored, and that
    // EndLoading is where the component creates its own storage, unless an outside one was
    // assigned.
    auto component = std::make_unique<TFormPlacement>(owner);
    component->BeginLoading();
    apply(*component);
    component->EndLoading();
    return component;
}

// OutsideStorage is neither an ini nor a registry storage: reads give back the default and writes
// are dropped, so it stands for any storage the component did not create.
class OutsideStorage : public TCustomAppStorage {
public:
    using TCustomAppStorage::TCustomAppStorage;
    std::string ReadString(const std::string&, const std::string& defaultValue) override { return defaultValue; }
    void WriteString(const std::string&, const std::string&) override {}
};

// Options and PlatformOptions are two views of one setting, checked here from the defaults and
// through both setters.
TEST(FormPlacement, ConstructionDefaults) {
    TFormPlacement component(nullptr);
    EXPECT_EQ(component.PlatformOptions(), 7);
    EXPECT_EQ(component.Options(), fpState | fpPosition);
    EXPECT_EQ(component.RegistryRoot(), TPlacementRegRoot::prCurrentUser);
    EXPECT_FALSE(component.UseRegistry());
    EXPECT_EQ(component.AppStorage(), nullptr);
    EXPECT_EQ(component.ApplIni(), nullptr);
    // fpPosition on its own is mirrored into the platform options as fpSize plus fpLocation.
    component.SetOptions(fpPosition);
    EXPECT_EQ(component.PlatformOptions(), platform::fpSize | platform::fpLocation);
    // The mapping back is looser: fpLocation without fpSize still reads as fpPosition.
    component.SetPlatformOptions(platform::fpLocation);
    EXPECT_EQ(component.Options(), fpPosition);
}

// No storage was assigned and no registry was asked for, so ending the load creates an ini
// storage. Its default section is the IniSection.
TEST(FormPlacement, EndOfLoadingCreatesAnIniStorage) {
    auto component = Loaded(nullptr, [](TFormPlacement& c) {
        c.SetAppStoragePath("form_miroValt\\");
        c.SetIniSection("form_miroValt");
    });
    TAppIniFileStorage* ini = component->ApplIni();
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(component->Storage(), ini);
    EXPECT_EQ(component->AppStorage(), nullptr);  // its own storage is never stored with the window
    EXPECT_EQ(ini->FileName(), "");
    EXPECT_EQ(ini->DefaultSection(), "form_miroValt");
    EXPECT_EQ(component->AppStoragePath(), "form_miroValt\\");
    EXPECT_FALSE(component->UseRegistry());
    component->SetUseRegistry(true);  // after loading: changes nothing, reads the storage's kind again
    EXPECT_FALSE(component->UseRegistry());
}

// An empty file name or section set while loading does not overwrite the path set before it.
TEST(FormPlacement, EmptyTextsDuringLoadingAreOnlyStored) {
    auto component = Loaded(nullptr, [](TFormPlacement& c) {
        c.SetAppStoragePath("own path");
        c.SetIniFileName("");
        c.SetIniSection("");
        c.SetRegistryRoot(TPlacementRegRoot::prCurrentUser);
    });
    EXPECT_EQ(component->AppStoragePath(), "own path\\");  // the platform's trailing backslash
    // After loading, an empty section is still ignored. A non-empty one rewrites the path as the
    // section plus a backslash ("sekcja" gives "sekcja\\") and also becomes the ini storage's
    // default section.
    component->SetIniSection("");
    EXPECT_EQ(component->AppStoragePath(), "own path\\");
    component->SetIniSection("sekcja");
    EXPECT_EQ(component->AppStoragePath(), "sekcja\\");
    EXPECT_EQ(component->ApplIni()->DefaultSection(), "sekcja");
}

// UseRegistry set while loading makes EndLoading create a registry storage instead. The file name
// becomes its root with a trailing backslash, and prUsers maps to hkUsers.
TEST(FormPlacement, RegistryStorageWithRootAndItsRules) {
    auto component = Loaded(nullptr, [](TFormPlacement& c) {
        c.SetIniFileName("Software\\Example");
        c.SetRegistryRoot(TPlacementRegRoot::prUsers);
        c.SetUseRegistry(true);
    });
    auto* registry = dynamic_cast<TAppRegistryStorage*>(component->Storage());
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(component->ApplIni(), nullptr);
    EXPECT_TRUE(component->UseRegistry());
    EXPECT_EQ(registry->Root(), "Software\\Example\\");
    EXPECT_EQ(registry->RegRoot(), TRegKey::hkUsers);

    // Root rules by example: a bare "C" becomes "C:\\", a name that already ends in a backslash is
    // kept, and "D:" stays as it is.
    const std::pair<std::string, std::string> roots[] = {{"C", "C:\\"}, {"Software\\Other\\", "Software\\Other\\"}, {"D:", "D:"}};
    for (const auto& [name, root] : roots) {
        component->SetIniFileName(name);
        EXPECT_EQ(registry->Root(), root) << name;
    }
    // RegistryRoot is read back from the storage, and hkPerformanceData reads back as
    // prCurrentUser.
    registry->SetRegRoot(TRegKey::hkPerformanceData);
    EXPECT_EQ(component->RegistryRoot(), TPlacementRegRoot::prCurrentUser);
    component->SetRegistryRoot(TPlacementRegRoot::prCurrentUser);  // not loading: reaches the storage
    EXPECT_EQ(registry->RegRoot(), TRegKey::hkCurrentUser);
    // Each later root change is passed straight through, here prLocalMachine to hkLocalMachine.
    component->SetRegistryRoot(TPlacementRegRoot::prLocalMachine);
    EXPECT_EQ(registry->RegRoot(), TRegKey::hkLocalMachine);
}

// Assigning an outside storage drops the component's own ini storage. UseRegistry then reads false
// because the storage is not a registry one.
TEST(FormPlacement, AnOutsideStorageReplacesTheOwnOne) {
    auto component = Loaded(nullptr, [](TFormPlacement& c) { c.SetIniSection("s"); });
    OutsideStorage outside(nullptr);
    TCustomAppStorage* own = component->Storage();
    component->SetAppStorage(own);  // already current: nothing happens
    EXPECT_NE(component->ApplIni(), nullptr);
    // After the switch ApplIni is null, while AppStorage, which is null for the own storage, now
    // reports the assigned pointer.
    component->SetAppStorage(&outside);
    EXPECT_EQ(component->ApplIni(), nullptr);
    EXPECT_EQ(component->AppStorage(), &outside);
    EXPECT_FALSE(component->UseRegistry());
    component->SetIniFileName("x.ini");  // neither kind: only stored
    EXPECT_EQ(component->IniFileName(), "x.ini");

    // An outside storage assigned while loading is kept: nothing is created.
    OutsideStorage early(nullptr);
    auto second = Loaded(nullptr, [&](TFormPlacement& c) { c.SetAppStorage(&early); });
    EXPECT_EQ(second->AppStorage(), &early);
    EXPECT_EQ(second->ApplIni(), nullptr);
}

// The settings file: one document, loaded when named, written when the storage goes,
// with its missing folders created; naming another file writes the previous one first.
TEST(IniFileStorage, OneDocumentWrittenWhenTheStorageGoes) {
    // The first file sits in folders a\b that do not exist yet, so writing it also creates them.
    // The second file already exists with a param section, to show that naming a file loads its
    // contents.
    e2e::TempFolder folder("mvpl");
    const std::string first = folder.Path() + "a\\b\\first.ini";
    const std::string second = folder.Path() + "second.ini";
    e2e::WriteBytes(second, "[param]\r\nkatDTA=C:\\in\\\r\n");
    {
        auto component = Loaded(nullptr, [](TFormPlacement& c) { c.SetIniSection("form_miroValt"); });
        // flCustom uses the file name as given rather than placing it in the program's folder, so
        // the files stay in the test's folder.
        component->ApplIni()->SetLocation(TFileLocation::flCustom);
        component->SetIniFileName(first);
        // The same in-memory document is used after the switch. It then shows the second file's
        // values, and the first file's key is no longer in it.
        TMemIniFile& settings = component->ApplIni()->IniFile();
        settings.WriteString("param", "katArch", "D:\\arch\\");
        EXPECT_FALSE(folder.Exists("a"));  // nothing reaches the disk before the end

        // Naming the second file first writes the first one, creating a\b, and then loads the
        // second file's contents into the document.
        component->SetIniFileName(second);
        EXPECT_EQ(e2e::ReadIniValue(first, "param", "katArch"), "D:\\arch\\");
        EXPECT_EQ(settings.ReadString("param", "katDTA", ""), "C:\\in\\");
        EXPECT_EQ(settings.ReadString("param", "katArch", "none"), "none");
        // Storage keys are section\name paths. A key without a section goes to the default section
        // taken from IniSection.
        component->Storage()->WriteInteger("form_miroValt\\Left", 12);
        component->Storage()->WriteInteger("Top", 7);  // no section: the default one
        // The writes are still only in memory. They reach the second file when the component and
        // its storage are destroyed at the end of the block.
        EXPECT_EQ(e2e::ReadIniValue(second, "form_miroValt", "Left"), "<none>");
    }
    // The file now holds both new keys and the param value it had before, because the whole loaded
    // document is written.
    EXPECT_EQ(e2e::ReadIniValue(second, "form_miroValt", "Left"), "12");
    EXPECT_EQ(e2e::ReadIniValue(second, "form_miroValt", "Top"), "7");
    EXPECT_EQ(e2e::ReadIniValue(second, "param", "katDTA"), "C:\\in\\");
}

TEST(IniFileStorage, AFileThatCannotBeWrittenIsReported) {
    e2e::TempFolder folder("mvpl");
    std::vector<framework::MessageBoxRequest> boxes;
    // The handler records each message box request instead of showing it and answers OK, so the
    // test can count and inspect the warnings.
    framework::ScopedMessageBoxHandler handler([&](const framework::MessageBoxRequest& r) {
        boxes.push_back(r);
        return framework::mb::kIdOk;
    });
    const std::string path = folder.Path() + "locked.ini";
    const std::string original = "[param]\r\nkatDTA=C:\\in\\\r\n";
    e2e::WriteBytes(path, original);
    HANDLE lock = INVALID_HANDLE_VALUE;
    {
        TAppIniFileStorage storage(nullptr);
        storage.SetLocation(TFileLocation::flCustom);
        storage.SetFileName(path);
        // Held without any sharing after it was read: neither replaced nor rewritten.
        lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // The change gives the storage something to write when it is destroyed at the end of the
        // block.
        storage.IniFile().WriteString("param", "x", "1");
    }
    // The handle is closed only after the storage is gone, so the write at destruction meets the
    // lock.
    CloseHandle(lock);
    // The failed write produces exactly one warning naming the file. The original bytes stay
    // untouched and no .new file is left.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(path), std::string::npos);
    EXPECT_EQ(boxes[0].flags, framework::mb::kOk | framework::mb::kIconWarning);
    EXPECT_EQ(e2e::ReadBytes(path), original);
    EXPECT_FALSE(folder.Exists("locked.ini.new"));
}

// Settings that exist but could not be read are never overwritten with defaults during
// the run: a file held without read sharing while the program starts, a folder of
// that name, a file too large to be settings.
TEST(IniFileStorage, SettingsThatCouldNotBeReadAreNeverWritten) {
    e2e::TempFolder folder("mvpl");
    int boxes = 0;
    framework::ScopedMessageBoxHandler handler([&](const framework::MessageBoxRequest&) {
        ++boxes;
        return framework::mb::kIdOk;
    });
    const std::string original = "[param]\r\nkatDTA=C:\\in\\\r\nkatArch=D:\\arch\\\r\nSaveModified=0\r\n";
    const std::string held = folder.Path() + "held.ini";
    const std::string directory = folder.Path() + "folder.ini";
    const std::string large = folder.Path() + "large.ini";
    e2e::WriteBytes(held, original);
    CreateDirectoryA(directory.c_str(), nullptr);
    e2e::WriteBytes(large, original);
    {
        // The file is grown to 64 MiB plus one byte by seeking there and setting the end of file.
        HANDLE file = CreateFileA(large.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER size;
        size.QuadPart = 64LL * 1024 * 1024 + 1;
        SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
        CloseHandle(file);
    }
    for (const std::string& path : {held, directory, large}) {
        // Only held.ini is locked, and only across SetFileName, where the file is read. The other
        // two paths fail to read on their own.
        HANDLE lock = path == held ? CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                   : INVALID_HANDLE_VALUE;
        {
            TAppIniFileStorage storage(nullptr);
            storage.SetLocation(TFileLocation::flCustom);
            storage.SetFileName(path);
            if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);  // held during start-up only
            // In each case the stored value was never read, so the default comes back. The writes
            // that follow must not reach the disk.
            EXPECT_EQ(storage.ReadString("param\\katArch", "default"), "default") << path;
            storage.WriteString("param\\katArch", "E:\\new\\");
            storage.WriteString("form_miroValt\\Width", "640");
        }
        EXPECT_FALSE(framework::FileExists(path + ".new")) << path;
    }
    EXPECT_EQ(e2e::ReadBytes(held), original);
    EXPECT_TRUE(e2e::DirectoryExists(directory));
    EXPECT_EQ(e2e::ReadBytes(large).substr(0, original.size()), original);
    // These read failures produce no message box.
    EXPECT_EQ(boxes, 0);
}

// Writing the temporary file fails (here: a folder stands under its name): the settings
// are rewritten in place, whole, and no temporary file is left.
TEST(IniFileStorage, ATemporaryFileThatCannotBeWrittenNeverCutsTheSettings) {
    e2e::TempFolder folder("mvpl");
    const std::string path = folder.Path() + "mirovalt.ini";
    e2e::WriteBytes(path, "[param]\r\nkatDTA=C:\\in\\\r\n");
    // A folder with a file inside occupies the temporary name path + ".new", so the temporary file
    // cannot be written there.
    CreateDirectoryA((path + ".new").c_str(), nullptr);
    e2e::WriteBytes(path + ".new\\keep", "x");
    {
        TAppIniFileStorage storage(nullptr);
        storage.SetLocation(TFileLocation::flCustom);
        storage.SetFileName(path);
        storage.WriteString("param\\katArch", "D:\\arch\\");
    }
    // The old key and the new one are both in the file, so the in-place rewrite kept the whole
    // document.
    EXPECT_EQ(e2e::ReadIniValue(path, "param", "katDTA"), "C:\\in\\");
    EXPECT_EQ(e2e::ReadIniValue(path, "param", "katArch"), "D:\\arch\\");
}

// With flExeFile a bare name resolves into the running program's folder. Switching to flCustom
// gives back the name unchanged.
TEST(IniFileStorage, ExeFileLocationPutsABareNameInTheProgramsFolder) {
    TAppIniFileStorage storage(nullptr);
    storage.SetLocation(TFileLocation::flExeFile);
    storage.SetFileName("plik.ini");
    EXPECT_EQ(storage.FullFileName(), framework::ExtractFilePath(framework::ExeFileName()) + "plik.ini");
    storage.SetLocation(TFileLocation::flCustom);
    EXPECT_EQ(storage.FullFileName(), "plik.ini");
}

// The value is written under HKEY_CURRENT_USER beneath the root. The string "15" reads back as the
// integer 15, and a missing value gives the default.
TEST(RegistryStorage, ValuesUnderTheRoot) {
    TAppRegistryStorage storage(nullptr);
    storage.SetRegRoot(TRegKey::hkCurrentUser);
    storage.SetRoot("Software\\MirovaltTest\\");
    storage.WriteString("form_miroValt\\Left", "15");
    EXPECT_EQ(storage.ReadInteger("form_miroValt\\Left", -1), 15);
    EXPECT_EQ(storage.ReadString("form_miroValt\\Missing", "def"), "def");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\MirovaltTest");
}

// The facility: the window's normal position and state go to the storage when the
// window is destroyed and come back at its first show; a rectangle off every monitor
// is not restored.
class Window : public framework::TForm {
public:
    Window() : TForm(nullptr) {}
};

TEST(Facility, SavesAndRestoresTheWindow) {
    e2e::TempFolder folder("mvpl");
    const std::string file = folder.Path() + "w.ini";
    // Each call creates a new form and a component with the form as owner, both using the same
    // file and the section okno, and gives the form a 300 by 200 starting size. The caller keeps
    // the component so it can reach the storage.
    auto open = [&](std::unique_ptr<TFormPlacement>& component) {
        auto form = framework::CreateForm<Window>();
        component = Loaded(form.get(), [](TFormPlacement& c) { c.SetIniSection("okno"); });
        component->ApplIni()->SetLocation(TFileLocation::flCustom);
        component->SetIniFileName(file);
        form->SetBounds(0, 0, 300, 200);
        return form;
    };
    {
        std::unique_ptr<TFormPlacement> component;
        auto form = open(component);
        form->Show();
        // The window is moved with the Win32 call rather than through the form, which checks that
        // the saved values come from the real window.
        SetWindowPos(form->Handle(), nullptr, 33, 44, 320, 210, SWP_NOZORDER | SWP_NOACTIVATE);
        // Destroying the form is what writes the placement: Left 33, Width 320 and State 0 appear
        // in the file afterwards.
        form.reset();
    }
    EXPECT_EQ(e2e::ReadIniValue(file, "okno", "Left"), "33");
    EXPECT_EQ(e2e::ReadIniValue(file, "okno", "Width"), "320");
    EXPECT_EQ(e2e::ReadIniValue(file, "okno", "State"), "0");
    {
        std::unique_ptr<TFormPlacement> component;
        auto form = open(component);
        form->Show();
        RECT rect{};
        GetWindowRect(form->Handle(), &rect);
        EXPECT_EQ(rect.left, 33);
        EXPECT_EQ(rect.top, 44);
        EXPECT_EQ(rect.right - rect.left, 320);
        // A false value is put into the document just before destruction. The save overwrites it
        // with the window's real left of 33.
        component->ApplIni()->IniFile().WriteInteger("okno", "Left", -30000);
        form.reset();  // saved again: the true position
    }
    EXPECT_EQ(e2e::ReadIniValue(file, "okno", "Left"), "33");
    // Both points lie far off every monitor, so the stored rectangle is dropped as a whole. The
    // form keeps its own size and its screen-centred position.
    e2e::WriteBytes(file, "[okno]\r\nLeft=-30000\r\nTop=-30000\r\nWidth=320\r\nHeight=210\r\n");
    {
        std::unique_ptr<TFormPlacement> component;
        auto form = open(component);
        form->SetPosition(framework::TPosition::poScreenCenter);
        form->Show();
        RECT rect{};
        GetWindowRect(form->Handle(), &rect);
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_EQ(rect.right - rect.left, framework::TWinControl::Scale(300));  // the whole rectangle was dropped
    }
}

// Destroying a form that was never shown saves nothing: Left keeps 5 and no Width is added.
TEST(Facility, AWindowNeverShownLeavesTheStoredPlacementAlone) {
    e2e::TempFolder folder("mvpl");
    const std::string file = folder.Path() + "w.ini";
    e2e::WriteBytes(file, "[okno]\r\nLeft=5\r\n");
    {
        auto form = framework::CreateForm<Window>();
        auto component = Loaded(form.get(), [](TFormPlacement& c) { c.SetIniSection("okno"); });
        component->ApplIni()->SetLocation(TFileLocation::flCustom);
        component->SetIniFileName(file);
        form.reset();
    }
    EXPECT_EQ(e2e::ReadIniValue(file, "okno", "Left"), "5");
    EXPECT_EQ(e2e::ReadIniValue(file, "okno", "Width"), "<none>");
}

}  // namespace
}  // namespace placement
