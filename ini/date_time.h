#pragma once
// Date-time values of the INI engine: days since 30 December 1899 with the time of day
// as the fraction. File dates keep the file system's milliseconds: a file rewritten
// within the same two seconds (the resolution of the old packed date format) must still
// look changed to the cache's freshness check.
#include <optional>

namespace ini {

struct LocalTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, milliseconds = 0;
};

double EncodeDateTime(const LocalTime& time);
// The value of a file date; none outside 1980..2107.
std::optional<double> EncodeFileDate(const LocalTime& time);

}  // namespace ini
