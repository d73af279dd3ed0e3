#pragma once
// Date-time values of the INI engine: days since 30 December 1899 with the time of day
// as the fraction. File dates carry the 2-second resolution of the packed date format.
#include <optional>

namespace ini {

struct LocalTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, milliseconds = 0;
};

double EncodeDateTime(const LocalTime& time);
// The value of a file date: seconds cut to an even number; none outside 1980..2107,
// the years the packed format can hold.
std::optional<double> EncodeFileDate(const LocalTime& time);

}  // namespace ini
