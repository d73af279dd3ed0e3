// Unattended printing through the reference form server, 200 forms (10 symbols of 20
// forms, 20 fields each).
//
// Whole program: mirovalt.exe <folder> /CICHYDRUK /ZPW from process start to exit (its
// own server start included), in forms per second; beside it the same run on a folder
// of one form, the fixed cost of a run.
//
// The program's own work per form, in this process against one running server, rounds
// interleaved: the main window's print command (PrintForms, quiet) over the 200 entries,
// against the link called directly for the same forms:
//   bare:     create, send the fields, print directly, release (the least a print needs);
//   protocol: every request the form controller makes for a quiet print (release of the
//             previous form, create, send, modified?, version, print, read fields, read
//             errors).
// What the print command takes beyond the protocol is the program's own work.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "bench/common/server_runs.h"
#include "bench/common/stopwatch.h"
#include "formserver/link.h"
#include "framework/application.h"
#include "refserver/testing/server_folder.h"
#include "framework/terminate_procs.h"
#include "tests/e2e/support/program_run.h"

namespace {

constexpr int kSymbols = 10;
constexpr int kFormsPerSymbol = 20;
constexpr int kForms = kSymbols * kFormsPerSymbol;
constexpr int kFields = 20;
constexpr int kProgramRuns = 5;
constexpr int kRounds = 7;

using bench::Median;
using bench::Now;
using bench::TimeMs;

std::string Symbol(int form) { return "PIT-" + std::to_string(form % kSymbols); }
std::string Caption(int form) { return "Podatnik nr " + std::to_string(form + 1); }
std::vector<std::string> Fields(int form) {
    std::vector<std::string> lines;
    for (int f = 1; f <= kFields; ++f)
        lines.push_back("P" + std::to_string(f) + "=wartość " + std::to_string(form * 100 + f));
    return lines;
}
// The lines the program sends for a form: its whole section as the loader keeps it.
std::string FieldText(int form) {
    std::string text = "symbol=" + Symbol(form) + "\r\nname=" + Caption(form) + "\r\n";
    for (const std::string& line : Fields(form)) text += line + "\r\n";
    return text;
}

void WriteImportFolder(const std::string& folder, int forms) {
    std::vector<e2e::ImportForm> entries;
    for (int i = 0; i < forms; ++i) entries.push_back({Symbol(i), Caption(i), Fields(i)});
    e2e::WriteBytes(folder + "1dane.dta", e2e::ImportFileText(entries));
}

// One unattended run of the program; the time in ms, negative when it failed.
double ProgramRun(const std::string& exe, const std::string& importFolder, const std::string& programFolder) {
    e2e::WaitUntil(bench::NoServerWindow, 10000);
    double ms = 0;
    long code = -1;
    ms = TimeMs([&] {
        e2e::ProgramRun run(exe, "\"" + importFolder + "\" /CICHYDRUK /ZPW", programFolder);
        code = run.WaitForExit(120000);
    });
    return code == 0 ? ms : -1;
}

// The link alone printing the same forms on the running server; ms for all of them.
double LinkRun(bool fullProtocol) {
    using namespace formserver;
    bool ok = true;
    const double ms = TimeMs([&] {
        std::vector<char> buffer(65300);
        ServerForm previous = 0;
        for (int i = 0; i < kForms && ok; ++i) {
            if (fullProtocol && previous) ReleaseServerForm(previous);
            const ServerForm form = CreateServerForm(Symbol(i), "_FORMUL3.DCL");
            const std::string text = FieldText(i);
            ok = form > 0 && SendFormFields(form, text, 1) == static_cast<int32_t>(text.size());
            if (fullProtocol) IsServerFormModified(form);
            ok = ok && PrintServerFormDirect(form, Caption(i), nullptr, 1, 999, 0, 0);
            if (fullProtocol) {
                ReadFormFields(form, buffer.data(), static_cast<int32_t>(buffer.size()), true);
                ReadFormErrors(form, buffer.data(), static_cast<int32_t>(buffer.size()));
                previous = form;
            } else {
                ReleaseServerForm(form);
            }
        }
        if (previous) ReleaseServerForm(previous);
    });
    return ok ? ms : -1;
}

}  // namespace

int main() {
    refserver::testing::ServerFolder server({"pagealt.exe"});
    const std::string exe = bench::InstallBesideServer(server, MIROVALT_EXE);
    if (exe.empty()) return 1;
    const std::string spool = server.Path() + "spool\\";
    e2e::TempFolder folders("mvbench");
    const std::string many = folders.Folder("many"), one = folders.Folder("one");
    WriteImportFolder(many, kForms);
    WriteImportFolder(one, 1);

    std::vector<double> whole, fixed;
    for (int run = 0; run < kProgramRuns; ++run) {
        bench::CountSpool(spool, true);
        whole.push_back(ProgramRun(exe, many, server.Path()));
        const int printed = bench::CountSpool(spool, false);
        fixed.push_back(ProgramRun(exe, one, server.Path()));
        std::printf("program run %d: %d forms %.0f ms (%d printouts), 1 form %.0f ms\n", run + 1, kForms,
                    whole.back(), printed, fixed.back());
        if (whole.back() < 0 || fixed.back() < 0 || printed != kForms) {
            std::printf("a run failed\n");
            return 1;
        }
    }

    // In this process: one server, found by the link and by the main window's controller.
    if (!bench::StartServerForThisProcess(server)) return 1;
    framework::Application().SetTitle(app::kProgramTitle);
    framework::Application().SetParams({many, "/INIDIR=" + folders.Folder("settings")});
    auto form = framework::CreateForm<app::TForm1>();
    form->QuietPrintAll = true;
    form->Show();
    framework::Application().ProcessMessages();
    if (form->listaForm.Count() != kForms) {
        std::printf("the list holds %d entries\n", form->listaForm.Count());
        return 1;
    }
    std::vector<double> command, bare, protocol;
    for (int round = 0; round < kRounds; ++round) {
        bench::CountSpool(spool, true);
        form->RefreshFormList();  // every entry checked again
        command.push_back(TimeMs([&] { form->PrintForms(); }));
        const bool allPrinted = form->ExitCode() == 0 && bench::CountSpool(spool, false) == kForms;
        protocol.push_back(LinkRun(true));
        bare.push_back(LinkRun(false));
        std::printf("round %d: print command %.0f ms, link protocol %.0f ms, link bare %.0f ms\n", round + 1,
                    command.back(), protocol.back(), bare.back());
        if (!allPrinted || protocol.back() < 0 || bare.back() < 0) {
            std::printf("a round failed\n");
            return 1;
        }
    }
    form.reset();
    framework::CallTerminateProcs();
    bench::CountSpool(spool, true);

    std::vector<double> own, ratioBare, ratioProtocol;
    for (int r = 0; r < kRounds; ++r) {
        own.push_back((command[r] - protocol[r]) / kForms);
        ratioBare.push_back(own.back() / (bare[r] / kForms));
        ratioProtocol.push_back(own.back() / (protocol[r] / kForms));
    }
    const double wholeMs = Median(whole);
    std::printf("\n%d forms (%d symbols x %d, %d fields each); medians\n", kForms, kSymbols, kFormsPerSymbol, kFields);
    std::printf("  whole program, start to exit:  %.0f ms = %.1f forms/s (1-form run: %.0f ms)\n", wholeMs,
                kForms * 1000.0 / wholeMs, Median(fixed));
    std::printf("  print command per form:        %.2f ms\n", Median(command) / kForms);
    std::printf("  link protocol per form:        %.2f ms (every request the controller makes)\n",
                Median(protocol) / kForms);
    std::printf("  link bare per form:            %.2f ms (create, send, print direct, release)\n",
                Median(bare) / kForms);
    std::printf("  program's own work per form:   %.3f ms\n", Median(own));
    std::printf("  ratio own work / bare cost:    %.3f\n", Median(ratioBare));
    std::printf("  ratio own work / protocol:     %.3f\n", Median(ratioProtocol));
    return 0;
}
