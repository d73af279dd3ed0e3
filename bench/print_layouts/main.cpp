// Many small import files against one large one: the same forms (10 symbols, 20 fields
// each) as N files of one form each and as one file of N forms, at N = 300 and 2,000.
//
// Whole program: mirovalt.exe <folder> /CICHYDRUK /ZPW from process start to exit
// through the reference server, both layouts in turn; the ratio many / one is the figure
// that matters (aim: at most 1.2).
// In this process, where the difference comes from: the two readings of the list at
// start (on show, with the engine empty, and on the first activation) and the print
// command, for each layout.
//
// Arguments (optional): the form counts, e.g. "300 2000"; "/runs=N" whole-program runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/form1.h"
#include "bench/common/server_runs.h"
#include "bench/common/stopwatch.h"
#include "formserver/link.h"
#include "framework/application.h"
#include "framework/terminate_procs.h"
#include "ini/registry.h"
#include "refserver/testing/server_folder.h"
#include "tests/e2e/support/program_run.h"

namespace {

constexpr int kSymbols = 10;
constexpr int kFields = 20;
constexpr int kRounds = 3;  // in this process

using bench::Median;
using bench::TimeMs;

std::string Symbol(int form) { return "PIT-" + std::to_string(form % kSymbols); }
e2e::ImportForm Form(int form) {
    e2e::ImportForm entry{Symbol(form), "Podatnik nr " + std::to_string(form + 1), {}};
    for (int f = 1; f <= kFields; ++f)
        entry.lines.push_back("P" + std::to_string(f) + "=wartość " + std::to_string(form * 100 + f));
    return entry;
}

void WriteOneFile(const std::string& folder, int forms) {
    std::vector<e2e::ImportForm> entries;
    for (int i = 0; i < forms; ++i) entries.push_back(Form(i));
    e2e::WriteBytes(folder + "1dane.dta", e2e::ImportFileText(entries));
}

void WriteFilePerForm(const std::string& folder, int forms) {
    for (int i = 0; i < forms; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "1%05d.dta", i + 1);
        e2e::WriteBytes(folder + name, e2e::ImportFileText({Form(i)}));
    }
}

// One unattended run; ms, negative when it failed or did not print every form.
double ProgramRun(const std::string& exe, const std::string& importFolder, const std::string& programFolder,
                  const std::string& spool, int forms) {
    e2e::WaitUntil(bench::NoServerWindow, 10000);
    bench::CountSpool(spool, true);
    long code = -1;
    const double ms = TimeMs([&] {
        e2e::ProgramRun run(exe, "\"" + importFolder + "\" /CICHYDRUK /ZPW", programFolder);
        code = run.WaitForExit(600000);
    });
    return code == 0 && bench::CountSpool(spool, true) == forms ? ms : -1;
}

struct InProcess {
    std::vector<double> firstReading, secondReading, print;
};

// One round of the main window of this process on one layout's folder, against the
// running server: a new window and an emptied engine each round, as a new run has.
void MeasureRound(const std::string& folder, const std::string& settings, const std::string& spool, int forms,
                  InProcess& figures) {
    ini::ShutdownIniEngine();
    framework::Application().SetParams({folder, "/INIDIR=" + settings});
    auto form = framework::CreateForm<app::TForm1>();
    form->QuietPrintAll = true;
    figures.firstReading.push_back(TimeMs([&] { form->FormShow(); }));
    figures.secondReading.push_back(TimeMs([&] { form->FormActivate(); }));
    form->Show();  // the window as the user has it (reading the list twice more)
    framework::Application().ProcessMessages();
    bench::CountSpool(spool, true);
    figures.print.push_back(TimeMs([&] { form->PrintForms(); }));
    if (form->listaForm.Count() != forms || bench::CountSpool(spool, true) != forms) {
        std::printf("in-process round failed: %d entries\n", form->listaForm.Count());
        std::exit(1);
    }
    form.reset();
    ini::ShutdownIniEngine();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    int programRuns = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("/runs=", 0) == 0)
            programRuns = std::max(1, std::atoi(arg.c_str() + 6));
        else if (std::atoi(arg.c_str()) > 0)
            counts.push_back(std::atoi(arg.c_str()));
    }
    if (counts.empty()) counts = {300, 2000};

    refserver::testing::ServerFolder server({"pagealt.exe"});
    const std::string exe = bench::InstallBesideServer(server, MIROVALT_EXE);
    if (exe.empty()) return 1;
    const std::string spool = server.Path() + "spool\\";
    e2e::TempFolder folders("mvbench");

    struct Result {
        int forms;
        std::vector<double> many, one;
        InProcess manyIn, oneIn;
    };
    std::vector<Result> results;
    for (const int forms : counts) {
        const std::string many = folders.Folder("many" + std::to_string(forms));
        const std::string one = folders.Folder("one" + std::to_string(forms));
        WriteFilePerForm(many, forms);
        WriteOneFile(one, forms);
        std::vector<double> manyMs, oneMs;
        for (int run = 0; run < programRuns; ++run) {
            manyMs.push_back(ProgramRun(exe, many, server.Path(), spool, forms));
            oneMs.push_back(ProgramRun(exe, one, server.Path(), spool, forms));
            std::printf("%d forms, run %d: %d files %.0f ms, 1 file %.0f ms\n", forms, run + 1, forms, manyMs.back(),
                        oneMs.back());
            std::fflush(stdout);
            if (manyMs.back() < 0 || oneMs.back() < 0) {
                std::printf("a run failed\n");
                return 1;
            }
        }
        results.push_back({forms, manyMs, oneMs, {}, {}});
    }

    // In this process: one server, used by the main window's controller.
    if (!bench::StartServerForThisProcess(server)) return 1;
    framework::Application().SetTitle(app::kProgramTitle);
    // Rounds interleaved, so that a server slowing down over the run weighs on both alike.
    for (int round = 0; round < kRounds; ++round)
        for (Result& r : results) {
            const std::string suffix = std::to_string(r.forms);
            MeasureRound(folders.Folder("many" + suffix), folders.Folder("settings"), spool, r.forms, r.manyIn);
            MeasureRound(folders.Folder("one" + suffix), folders.Folder("settings"), spool, r.forms, r.oneIn);
        }
    framework::CallTerminateProcs();

    // The best run as well: on a shared machine a run slowed by others says little.
    std::printf("\nwhole program, start to exit (%d runs each, ms)\n", programRuns);
    std::printf("  forms     median: N files    1 file  ratio     best: N files    1 file  ratio\n");
    for (const Result& r : results) {
        const double bestMany = *std::min_element(r.many.begin(), r.many.end());
        const double bestOne = *std::min_element(r.one.begin(), r.one.end());
        std::printf("  %5d  %17.0f %9.0f  %5.2f  %15.0f %9.0f  %5.2f\n", r.forms, Median(r.many), Median(r.one),
                    Median(r.many) / Median(r.one), bestMany, bestOne, bestMany / bestOne);
    }
    std::printf("  (aim: N files within 1.20 x 1 file)\n");
    std::printf("\nin this process (median of %d rounds, ms)    N files    1 file    ratio\n", kRounds);
    auto row = [](int forms, const char* what, const std::vector<double>& many, const std::vector<double>& one) {
        std::printf("  %5d forms: %-22s %9.1f %9.1f    %.2f\n", forms, what, Median(many), Median(one),
                    Median(many) / Median(one));
    };
    for (const Result& r : results) {
        row(r.forms, "first reading", r.manyIn.firstReading, r.oneIn.firstReading);
        row(r.forms, "second reading", r.manyIn.secondReading, r.oneIn.secondReading);
        row(r.forms, "print command", r.manyIn.print, r.oneIn.print);
    }
    return 0;
}
