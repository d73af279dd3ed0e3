/*
 * Builds the Polish status bar texts, and CountedText picks the noun form each count needs.
 */
#include "app/status_texts.h"

namespace app {
namespace {

constexpr CountWords kForms{"formularz", "formularze", "formularzy"};
constexpr CountWords kChecked{"zaznaczony", "zaznaczone", "zaznaczonych"};

}  // namespace

std::string CountedText(long long count, const CountWords& words) {
    // A negative count picks its form by magnitude but prints with its sign.
    const long long magnitude = count < 0 ? -count : count;
    const long long units = magnitude % 10, tens = magnitude % 100;
    const char* word = words.many;
    // Only exactly 1 takes the one form, so 21 takes many. Units 2 to 4 take few except in the
    // teens: 23 gives few, 13 and 112 give many.
    if (magnitude == 1)
        word = words.one;
    else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        word = words.few;
    return std::to_string(count) + " " + word;
}

std::string ListStatusText(const std::string& where, int forms, int checked) {
    // An empty list gets its own sentence instead of "0 formularzy".
    if (forms == 0) return "Brak formularzy do wydruku w " + where;
    return where + " — " + CountedText(forms, kForms) + ", " + CountedText(checked, kChecked);
}

std::string PrintingStatusText(int number, int total, const std::string& caption) {
    return "Drukowanie " + std::to_string(number) + " z " + std::to_string(total) + ": " + caption;
}

std::string PrintedStatusText(int printed, int total, bool completed) {
    return "Wydrukowano " + std::to_string(printed) + " z " + std::to_string(total) + (completed ? "" : ", przerwano");
}

}  // namespace app
