#pragma once
// The texts of the main window's status bar, in Polish with the grammar of the counts
// (1 formularz, 2 formularze, 5 formularzy). Free of any window so that they can be
// checked everywhere.
#include <string>

namespace app {

// The three forms a Polish noun takes after a number.
struct CountWords {
    const char* one;   // 1
    const char* few;   // 2-4, 22-24, ... (not 12-14)
    const char* many;  // 0, 5-21, 25-31, ...
};

// "<count> <word>" with the word in the form the count asks for.
std::string CountedText(long long count, const CountWords& words);

// After a refresh: "<where> — 6 formularzy, 4 zaznaczone", or for an empty list
// "Brak formularzy do wydruku w <where>"; where is the import folder or the one file.
std::string ListStatusText(const std::string& where, int forms, int checked);
// During the print command: "Drukowanie 75 z 300: <caption>".
std::string PrintingStatusText(int number, int total, const std::string& caption);
// At its end: "Wydrukowano 300 z 300", or "Wydrukowano 75 z 300, przerwano".
std::string PrintedStatusText(int printed, int total, bool completed);

}  // namespace app
