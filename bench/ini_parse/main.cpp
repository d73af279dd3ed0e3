// Parses a text of many sections, many keys repeated in one section and many repeated
// sections, once at a base size and once at twice that size, and prints the time of
// each (median of several runs) and their ratio: about 2 when parsing is linear, 4 or
// more when some step is quadratic.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ini/document.h"

namespace {

// The same mix at any scale: `scale` = 1 is the text of the document parse test.
std::string SectionsAndDuplicates(int scale) {
    const int sections = 20000 * scale, keys = 50000 * scale, repeats = 20000 * scale;
    std::string text;
    for (int i = sections; i > 0; --i) text += "[sec" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[big]\n";
    for (int i = 0; i < keys; ++i) text += "key" + std::to_string(i % (1000 * scale)) + "=" + std::to_string(i) + "\n";
    for (int i = 0; i < repeats; ++i) text += "[sec" + std::to_string(i % 100 + 1) + "]\nr=" + std::to_string(i) + "\n";
    return text;
}

double ParseMs(const std::string& text) {
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        ini::tListaIni document("", 0);
        const auto start = std::chrono::steady_clock::now();
        document.ParseText(text);
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main() {
    const std::string single = SectionsAndDuplicates(1);
    const std::string twice = SectionsAndDuplicates(2);
    const double singleMs = ParseMs(single);
    const double twiceMs = ParseMs(twice);
    std::printf("ParseText, sections and duplicates: 1x %zu bytes %.1f ms, 2x %zu bytes %.1f ms\n", single.size(),
                singleMs, twice.size(), twiceMs);
    std::printf("ratio 2x/1x: %.2f (about 2 when linear)\n", twiceMs / singleMs);
    return 0;
}
