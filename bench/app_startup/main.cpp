// Start-up with a large import folder (100 files of 200 forms, 20,000 list entries).
//
// In the process: the list refresh of the main window (RefreshFormList: reading, form
// records, list entries) against the INI engine alone reading the same files the same
// way (a facade per file, the translation section, the count and every form section),
// each with the engine's cache emptied first (cold) and as the second reading finds it
// (warm: read again at once, beyond what the engine keeps by default); and the two
// readings of start-up as the window makes them, on show (engine empty) and on the first
// activation (which finds every file's document of the first kept, and reads again only
// the files changed meanwhile).
// Whole program: mirovalt.exe started under Wine until its window shows the full list
// and answers, against the same start with an empty import folder.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "bench/common/stopwatch.h"
#include "bench/app_startup/import_folder.h"
#include "framework/application.h"
#include "framework/string_list.h"
#include "importdata/import_file.h"
#include "ini/ini_file.h"
#include "ini/registry.h"
#include "tests/e2e/support/program_run.h"

namespace {

constexpr int kFiles = 100;
constexpr int kFormsPerFile = 200;
constexpr int kRuns = 5;

using bench::Median;
using bench::Now;
using bench::TimeMs;

std::vector<std::string> ImportFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "1*.dta").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// What the loader asks of the engine, without records or list: the baseline.
size_t ReadWithEngineAlone(const std::string& folder) {
    size_t lines = 0;
    for (const std::string& name : ImportFiles(folder)) {
        ini::TIniFile file(folder + name);
        framework::TStringList section;
        file.ReadSectionLines("charcode", section);
        const int count = file.ReadInteger("Formularze", "Count", 0);
        for (int k = 1; k <= count; ++k) {
            framework::TStringList form;
            file.ReadSectionLines("form_" + std::to_string(k), form);
            lines += static_cast<size_t>(form.Count());
        }
    }
    return lines;
}

// The loader with its records, kept but not listed.
size_t LoadRecordsOnly(const std::string& folder) {
    std::vector<std::unique_ptr<importdata::TFormul>> records;
    records.reserve(kFiles * kFormsPerFile);
    for (const std::string& name : ImportFiles(folder))
        importdata::LoadImportFile(folder, name, [&](std::string, std::unique_ptr<importdata::TFormul> record) {
            records.push_back(std::move(record));
        });
    return records.size();
}

struct InProcess {
    double engineCold, engineWarm, recordsCold, refreshCold, refreshWarm, onShow, onActivate;
    int entries;
};

InProcess MeasureInProcess(const std::string& importDir, const std::string& settingsDir) {
    framework::Application().SetParams({importDir, "/INIDIR=" + settingsDir});
    auto form = framework::CreateForm<app::TForm1>();
    std::vector<double> onShow, onActivate;
    for (int run = 0; run < kRuns; ++run) {
        ini::ShutdownIniEngine();
        onShow.push_back(TimeMs([&] { form->FormShow(); }));
        onActivate.push_back(TimeMs([&] { form->FormActivate(); }));
    }
    form->Show();  // both start-up readings again, not timed
    framework::Application().ProcessMessages();

    std::vector<double> engineCold, engineWarm, recordsCold, refreshCold, refreshWarm;
    for (int run = 0; run < kRuns; ++run) {
        ini::ShutdownIniEngine();
        engineCold.push_back(TimeMs([&] { ReadWithEngineAlone(importDir); }));
        engineWarm.push_back(TimeMs([&] { ReadWithEngineAlone(importDir); }));
        ini::ShutdownIniEngine();
        recordsCold.push_back(TimeMs([&] { LoadRecordsOnly(importDir); }));
        ini::ShutdownIniEngine();
        refreshCold.push_back(TimeMs([&] { form->RefreshFormList(); }));
        refreshWarm.push_back(TimeMs([&] { form->RefreshFormList(); }));
    }
    InProcess result{Median(engineCold), Median(engineWarm), Median(recordsCold), Median(refreshCold),
                     Median(refreshWarm), Median(onShow), Median(onActivate), form->listaForm.Count()};
    form.reset();
    ini::ShutdownIniEngine();
    return result;
}

// From process creation to the main window showing the list and answering.
double MeasureProcessStart(const std::string& exe, const std::string& importDir, const std::string& programDir,
                           long expectedEntries, long& entries) {
    const double start = Now();
    e2e::ProgramRun run(exe, "\"" + importDir + "\"", programDir);
    HWND main = run.WaitForMainWindow(120000);
    const double shown = Now() - start;
    entries = main ? e2e::ListBoxCount(e2e::FindChild(main, "ListBox", nullptr)) : -1;
    if (!main || entries != expectedEntries) return -1;
    run.CloseAndWait(60000);
    return shown;
}

}  // namespace

int main() {
    e2e::TempFolder folder("mvbench");
    const std::string importDir = folder.Folder("import");
    const std::string emptyDir = folder.Folder("empty");
    const std::string settingsDir = folder.Folder("settings");
    const std::string programDir = folder.Folder("prog");
    const size_t bytes = bench::WriteImportFolder(importDir, kFiles, kFormsPerFile);
    e2e::WriteBytes(settingsDir + "mirovalt.ini", "[param]\r\nkatArch=" + folder.Folder("archive") + "\r\n");
    const std::string exe = e2e::InstallProgram(programDir);
    std::printf("import folder: %d files x %d forms, %.1f MB\n\n", kFiles, kFormsPerFile, bytes / 1048576.0);

    const InProcess p = MeasureInProcess(importDir, settingsDir);
    std::printf("in the process (median of %d, ms)               cold      warm\n", kRuns);
    std::printf("  INI engine alone (baseline)               %8.1f  %8.1f\n", p.engineCold, p.engineWarm);
    std::printf("  loader with records, no list              %8.1f\n", p.recordsCold);
    std::printf("  RefreshFormList (%d entries)           %8.1f  %8.1f\n", p.entries, p.refreshCold, p.refreshWarm);
    std::printf("  refresh / engine alone                    %8.2f  %8.2f   (aim: at most 1.30)\n",
                p.refreshCold / p.engineCold, p.refreshWarm / p.engineWarm);
    std::printf("  refresh - engine alone: records, list     %8.1f  %8.1f\n", p.refreshCold - p.engineCold,
                p.refreshWarm - p.engineWarm);
    std::printf("  start-up readings: on show, on activation %8.1f  %8.1f   (together %.1f)\n\n", p.onShow,
                p.onActivate, p.onShow + p.onActivate);

    std::vector<double> full, empty;
    long entries = 0, none = 0;
    for (int run = 0; run < 3; ++run) {
        full.push_back(MeasureProcessStart(exe, importDir, programDir, kFiles * kFormsPerFile, entries));
        empty.push_back(MeasureProcessStart(exe, emptyDir, programDir, 0, none));
    }
    if (*std::min_element(full.begin(), full.end()) < 0 || *std::min_element(empty.begin(), empty.end()) < 0) {
        std::printf("whole program: the window did not show the expected list (%ld entries)\n", entries);
        return 1;
    }
    const double fullMs = Median(full), emptyMs = Median(empty);
    std::printf("whole program under Wine (median of 3, ms)\n");
    std::printf("  start to window with the empty folder     %8.1f\n", emptyMs);
    std::printf("  start to window with %ld entries        %8.1f\n", entries, fullMs);
    std::printf("  the two readings of the list              %8.1f   (in the process: show + activation %.1f)\n",
                fullMs - emptyMs, p.onShow + p.onActivate);
    return 0;
}
