/*
 * Writes import files from a fixed-seed generator, so equal counts always produce byte-identical
 * files and totals. Random drives both the layout choices and Word's letters. Each file is built
 * whole in memory as CRLF lines, written in one go, and then added to the ImportSet's paths and
 * totals.
 */
#include "bench/ini_refresh/import_files.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace bench {
namespace {

// A small linear congruential generator: the same files on every machine.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        // The state wraps modulo 2^32 through unsigned overflow; the shift drops the low 8 bits,
        // which repeat with short periods in such a generator.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
private:
    uint32_t state_;
};

std::string Word(Random& random, size_t length) {
    static const char letters[] = "abcdefghijklmnoprstuwyz\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF" "0123456789 ";
    std::string word;
    // sizeof letters - 1 leaves out the terminating NUL, so it is never picked.
    for (size_t i = 0; i < length; ++i) word += letters[random.Next() % (sizeof letters - 1)];
    return word;
}

}  // namespace

ImportSet WriteImportFiles(const std::string& dir, int files, int formsPerFile) {
    ImportSet set;
    Random random(20240601);
    for (int f = 0; f < files; ++f) {
        char name[32];
        // For example, f = 7 gives "10007.dta".
        std::snprintf(name, sizeof name, "1%04d.dta", f);
        std::string text;
        size_t lines = 0;
        auto line = [&text, &lines](const std::string& l) {
            text += l;
            text += "\r\n";
            ++lines;
        };
        line("[charcode]");
        line("165=185");
        line("185=165");
        line("140=156");
        line("");
        line("[Formularze]");
        line("Count=" + std::to_string(formsPerFile));
        line("");
        for (int k = 1; k <= formsPerFile; ++k) {
            line("[form_" + std::to_string(k) + "]");
            line("symbol=PIT" + std::to_string(random.Next() % 40));
            line("name=" + Word(random, 20 + random.Next() % 20));
            line("edit=1");
            line("calc=" + std::to_string(random.Next() % 2));
            // Each form gets 26 to 34 fields. Keys step by 3 with an offset of 0 to 2: p = 5 gives
            // P0015, P0016 or P0017, so keys stay unique and ascending.
            const int fields = 26 + static_cast<int>(random.Next() % 9);
            for (int p = 1; p <= fields; ++p) {
                char key[16];
                std::snprintf(key, sizeof key, "P%04d=", p * 3 + static_cast<int>(random.Next() % 3));
                line(key + Word(random, 8 + random.Next() % 24));
            }
            line("");
        }
        const std::string path = dir + "/" + name;
        // Binary mode keeps the CRLF endings as written; the temporary stream closes at the end of
        // the statement.
        std::ofstream(path, std::ios::binary) << text;
        set.paths.push_back(path);
        set.bytes += text.size();
        // Blank lines are counted too.
        set.lines += lines;
        set.forms += formsPerFile;
    }
    return set;
}

}  // namespace bench
