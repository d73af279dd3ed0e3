#pragma once
// Date-time values of the INI engine: days since 30 December 1899 with the time of day
// as the fraction.

namespace ini {

struct LocalTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, milliseconds = 0;
};

double EncodeDateTime(const LocalTime& time);

}  // namespace ini
