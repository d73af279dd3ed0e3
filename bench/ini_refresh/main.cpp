// The form list's refresh over 100 import files of 200 forms each, as the loader reads
// them: per file the charcode lines and Formularze/Count, per form its section's lines
// and the symbol and name looked up in them. Timed through the INI facade (a cold
// engine each run), against a minimal reader copying its lines into the records, the
// same reader keeping them as views into the file's text (the floor of any reader), the
// inih library with a handler building key=value strings per section (natively, when
// found at configure time) and, on Windows, the system's private-profile functions (on
// a subset of files, scaled).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/ini_refresh/import_files.h"
#include "bench/ini_refresh/minimal_reader.h"
#ifdef MV_BENCH_INIH
#include "bench/ini_refresh/inih_reader.h"
#endif
#include "framework/cp1250.h"
#include "framework/string_list.h"
#include "ini/ini_file.h"
#include "ini/integer_value.h"
#include "ini/registry.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Totals compared across readers; forms, lines and symbols must all agree.
struct Tally {
    long forms = 0, lines = 0, symbols = 0;
    bool operator==(const Tally&) const = default;
};

// Adds every line of the record, counts a symbol when its value is non-empty, and counts a form
// only when its name is non-empty.
void CountForm(const framework::TStringList& record, Tally& tally) {
    tally.lines += record.Count();
    const std::string symbol = record.Values("symbol");
    const std::string name = record.Values("name");
    if (!symbol.empty()) ++tally.symbols;
    tally.forms += !name.empty();
}

// The same lookups over views: the value of the first line whose name part is name.
void CountFormViews(const std::vector<std::string_view>& record, Tally& tally) {
    tally.lines += static_cast<long>(record.size());
    auto value = [&record](std::string_view name) {
        for (std::string_view line : record) {
            const size_t eq = line.find('=');
            if (eq != std::string_view::npos && framework::cp1250::SameText(line.substr(0, eq), name))
                return std::string(line.substr(eq + 1));
        }
        return std::string();
    };
    if (!value("symbol").empty()) ++tally.symbols;
    tally.forms += !value("name").empty();
}

// The engine is shut down first, so no state from an earlier timed run is reused.
Tally ThroughFacade(const bench::ImportSet& set) {
    ini::ShutdownIniEngine();
    Tally tally;
    for (const std::string& path : set.paths) {
        ini::TIniFile ini(path);
        framework::TStringList charcode;
        // The charcode lines are read but not used, to match the loader's work per file.
        ini.ReadSectionLines("charcode", charcode);
        // A missing Count gives 0, so the file adds nothing.
        const int count = ini.ReadInteger("Formularze", "Count", 0);
        for (int k = 1; k <= count; ++k) {
            framework::TStringList record;
            ini.ReadSectionLines("form_" + std::to_string(k), record);
            CountForm(record, tally);
        }
    }
    return tally;
}

// Section names are passed upper-case because MinimalReader stores them upper-cased and looks them
// up exactly; the key is matched separately inside Value.
Tally ThroughMinimalReader(const bench::ImportSet& set) {
    Tally tally;
    for (const std::string& path : set.paths) {
        const bench::MinimalReader reader(path);
        framework::TStringList charcode;
        reader.SectionLines("CHARCODE", charcode);
        const int count = ini::IniTextToInt(reader.Value("FORMULARZE", "Count"), 0);
        for (int k = 1; k <= count; ++k) {
            framework::TStringList record;
            reader.SectionLines("FORM_" + std::to_string(k), record);
            CountForm(record, tally);
        }
    }
    return tally;
}

Tally ThroughViewReader(const bench::ImportSet& set) {
    Tally tally;
    for (const std::string& path : set.paths) {
        const bench::MinimalReader reader(path);
        // Fetched only so that this reader does the same lookups as the others; the pointer is
        // discarded.
        const auto* charcode = reader.SectionViews("CHARCODE");
        static_cast<void>(charcode);
        const int count = ini::IniTextToInt(reader.Value("FORMULARZE", "Count"), 0);
        for (int k = 1; k <= count; ++k)
            if (const auto* record = reader.SectionViews("FORM_" + std::to_string(k))) CountFormViews(*record, tally);
    }
    return tally;
}

#ifdef MV_BENCH_INIH
// Names are given in the files' own case, because the reader's map keys on section names exactly
// as inih reports them.
Tally ThroughInih(const bench::ImportSet& set) {
    Tally tally;
    for (const std::string& path : set.paths) {
        bench::InihReader reader(path);
        framework::TStringList charcode;
        reader.TakeSectionLines("charcode", charcode);
        const int count = ini::IniTextToInt(reader.Value("Formularze", "Count"), 0);
        for (int k = 1; k <= count; ++k) {
            framework::TStringList record;
            reader.TakeSectionLines("form_" + std::to_string(k), record);
            CountForm(record, tally);
        }
    }
    return tally;
}
#endif

#ifdef _WIN32
Tally ThroughProfileFunctions(const bench::ImportSet& set, size_t files) {
    Tally tally;
    // One form section, 38 lines at most and well under 2 KB, fits easily in 64 KiB.
    std::vector<char> buffer(1 << 16);
    auto section = [&buffer](const std::string& path, const std::string& name, framework::TStringList& lines) {
        const DWORD n = GetPrivateProfileSectionA(name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                                  path.c_str());
        // The function fills the buffer with NUL-terminated key=value strings and returns the
        // count of characters before the final NUL; the walk stops at that count or at an empty
        // string.
        for (const char* p = buffer.data(); p < buffer.data() + n && *p; p += std::strlen(p) + 1) lines.Add(p);
    };
    // Only the first files entries are read; the caller scales the time up to the whole set.
    for (size_t f = 0; f < files; ++f) {
        const std::string& path = set.paths[f];
        framework::TStringList charcode;
        section(path, "charcode", charcode);
        const int count = static_cast<int>(GetPrivateProfileIntA("Formularze", "Count", 0, path.c_str()));
        for (int k = 1; k <= count; ++k) {
            framework::TStringList record;
            section(path, "form_" + std::to_string(k), record);
            CountForm(record, tally);
        }
    }
    return tally;
}
#endif

// Best of a few runs, in seconds.
double Time(int runs, const std::function<Tally()>& work, Tally& result) {
    // best starts above any real time, so the first run sets it; result keeps the last run's
    // tally.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        result = work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void Report(const char* what, double seconds, double megabytes, long forms, double baseline) {
    // For example, 0.6 s against a 0.4 s minimal baseline prints 1.50x; megabytes and forms
    // divided by seconds give the rates.
    std::printf("%-34s %8.3f s %9.1f MB/s %11.0f forms/s  %6.2fx minimal\n", what, seconds, megabytes / seconds,
                forms / seconds, seconds / baseline);
}

}  // namespace

int main(int argc, char** argv) {
    // The run count comes from the first argument and is at least 1, since atoi of non-numeric
    // text gives 0; without an argument it is 3.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mv_ini_refresh_bench";
    std::filesystem::create_directories(dir);
    // 100 files of 200 forms each give 20,000 forms in all.
    const bench::ImportSet set = bench::WriteImportFiles(dir.string(), 100, 200);
    const double megabytes = set.bytes / 1e6;
    std::printf("%zu files, %.1f MB, %zu lines, %d forms; best of %d runs\n", set.paths.size(), megabytes, set.lines,
                set.forms, runs);

    Tally minimal, views, facade;
    const double minimalSeconds = Time(runs, [&] { return ThroughMinimalReader(set); }, minimal);
    const double viewSeconds = Time(runs, [&] { return ThroughViewReader(set); }, views);
    const double facadeSeconds = Time(runs, [&] { return ThroughFacade(set); }, facade);
    // Shuts down the engine that the last facade run used, before the rest is timed.
    ini::ShutdownIniEngine();
    Report("minimal reader (copies lines)", minimalSeconds, megabytes, minimal.forms, minimalSeconds);
    Report("minimal reader (keeps views)", viewSeconds, megabytes, views.forms, minimalSeconds);
    Report("INI facade (cold cache)", facadeSeconds, megabytes, facade.forms, minimalSeconds);
    // The defaulted == compares forms, lines and symbols; any difference makes the exit status 1.
    int status = facade == minimal && views == minimal ? 0 : 1;
    if (status) std::printf("MISMATCH: the facade and the minimal readers found different forms\n");
#ifdef MV_BENCH_INIH
    Tally inih;
    const double inihSeconds = Time(runs, [&] { return ThroughInih(set); }, inih);
    Report("inih (key=value per section)", inihSeconds, megabytes, inih.forms, minimalSeconds);
    if (!(inih == minimal)) {
        std::printf("MISMATCH: inih found different forms\n");
        status = 1;
    }
#endif

#ifdef _WIN32
    const size_t subset = 5;
    Tally profile;
    const double profileSubset = Time(1, [&] { return ThroughProfileFunctions(set, subset); }, profile);
    // 100 files over a subset of 5 give a scale of 20, so 0.5 s measured stands for 10 s.
    const double scale = static_cast<double>(set.paths.size()) / subset;
    const double profileSeconds = profileSubset * scale;
    char label[64];
    std::snprintf(label, sizeof label, "profile functions (%zu files x%.0f)", subset, scale);
    Report(label, profileSeconds, megabytes, static_cast<long>(profile.forms * scale), minimalSeconds);
    // Profile time over facade time: for example, 10 s / 0.5 s prints 20.0x.
    std::printf("facade is %.1fx faster than the profile functions\n", profileSeconds / facadeSeconds);
    // 5 files of 200 forms give 1,000 forms, and 1,000 times 20 must equal the minimal reader's
    // 20,000.
    if (profile.forms * static_cast<long>(scale) != minimal.forms) {
        std::printf("MISMATCH: the profile functions found different forms\n");
        status = 1;
    }
#endif
    std::printf("facade / copying minimal reader: %.2fx (aim: within 1.5x)\n", facadeSeconds / minimalSeconds);
    std::printf("facade / view-keeping minimal reader: %.2fx\n", facadeSeconds / viewSeconds);
#ifdef MV_BENCH_INIH
    std::printf("inih / facade: %.2fx (aim: 4x or more)\n", inihSeconds / facadeSeconds);
#else
    std::printf("inih: skipped (not found when the build was configured; install libinih-dev)\n");
#endif
    // The error_code overload reports a failure instead of throwing, so a leftover file does not
    // fail the run.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    // The status is nonzero when any reader's tally differed from the minimal reader's.
    return status;
}
