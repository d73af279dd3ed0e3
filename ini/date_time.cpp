#include "ini/date_time.h"

namespace ini {
namespace {

// Days from 1 March of year 0 style civil arithmetic (Howard Hinnant's days_from_civil).
long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;  // days since 1970-01-01
}

constexpr long kDays1899To1970 = 25569;

}  // namespace

double EncodeDateTime(const LocalTime& t) {
    const double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day) + kDays1899To1970);
    const double ms = ((t.hour * 60.0 + t.minute) * 60.0 + t.second) * 1000.0 + t.milliseconds;
    return days + ms / 86400000.0;
}

}  // namespace ini
