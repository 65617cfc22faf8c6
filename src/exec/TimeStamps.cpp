/*
 * Measures intervals on a clock that restarts at midnight and turns one clock reading into a local
 * and a UTC stamp. The interval functions keep no state, so each caller holds its own mark. The
 * stamps live in st.exec and change only when makeTimeStamps runs, so call it before reading them.
 */
#include "exec/TimeStamps.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Station.h"

namespace zelt {

namespace {
constexpr double kDay = 86400.0;
constexpr double kHalfDay = 43200.0;

}  // namespace

double elapsedSince(double mark, double now) {
    double d = std::fmod(now - mark, kDay);  // (-kDay, kDay)
    if (d >= kHalfDay) d -= kDay;
    // Mark 86390 and now 5 give -86385 from fmod; adding a day makes it 15.
    if (d < -kHalfDay) d += kDay;
    return d;
}

double elapsedSince(const Station& st, double mark) {
    return elapsedSince(mark, st.platform.clock.seconds());
}

double secondsToLimit(const Station& st, double mark, double limit) {
    const double left = limit - elapsedSince(st, mark);
    return left > 0 ? left : 0.0;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An out-of-range month gets 31 instead of indexing outside the table.
    if (month < 1 || month > 12) return 31;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[month - 1];
}

void makeTimeStamps(Station& st) { makeTimeStamps(st, st.platform.clock.now()); }

void makeTimeStamps(Station& st, const ClockReading& now) {
    int day = now.day;
    int hour = now.hour;
    int minute = now.minute;
    st.exec.localStamp = twoDigits(day) + twoDigits(hour) + twoDigits(minute) + " ";

    if (st.settings.clockIsUtc == 0) {
        // The zone is hours; a fractional zone (-3.5, 5.75) shifts the minutes too.
        long zoneMinutes = roundHalfEven(static_cast<double>(st.settings.timeZone) * 60.0);
        // Zones east of UTC are positive. At 22:30 with zone -5, 1350 + 300 = 1650, which becomes
        // 210 (03:30) and one day forward.
        long total = hour * 60L + minute - zoneMinutes;
        int dayShift = 0;
        while (total < 0) {
            total += 24 * 60;
            --dayShift;
        }
        while (total >= 24 * 60) {
            total -= 24 * 60;
            ++dayShift;
        }
        hour = static_cast<int>(total / 60);
        minute = static_cast<int>(total % 60);
        int year = now.year;
        int month = now.month;
        day += dayShift;
        while (day < 1) {
            // The last day of the previous month.
            if (--month < 1) {
                month = 12;
                --year;
            }
            // The month has already stepped back, so day 0 of March becomes the last of February.
            day += daysInMonth(year, month);
        }
        while (day > daysInMonth(year, month)) {
            // Subtract before the month advances: the length needed is that of the month being
            // left.
            day -= daysInMonth(year, month);
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    st.exec.utcStamp = twoDigits(day) + twoDigits(hour) + twoDigits(minute) + "z";
}

}  // namespace zelt
