// The station's time stamps and the one elapsed-time rule every timer uses.
#pragma once

namespace zelt {

struct Station;
struct ClockReading;

// Seconds from mark to now on the seconds-since-midnight clock, safe across
// midnight: the difference is brought into [-43200, 43200), so a mark taken
// just before midnight is a few seconds old just after it, and a mark a little
// in the future gives a small negative value. Timers test
// elapsedSince(mark, now) >= limit; a rule on the absolute difference takes
// its magnitude.
double elapsedSince(double mark, double now);
// The same against the station's clock.
double elapsedSince(const Station& st, double mark);
// Seconds from now on the station's clock until elapsedSince(mark) reaches
// limit, 0 once it has: how long a timer's loop may sleep before it looks again.
double secondsToLimit(const Station& st, double mark, double limit);
// How long after a "more than N seconds" threshold is reached a deadline waits
// for it to have been passed.
constexpr double kPastThreshold = 0.001;

// Recomputes the local stamp "ddhhmm " and the UTC stamp "ddhhmmz" from one
// reading of the PC clock, the time zone and the UTC-clock setting.
void makeTimeStamps(Station& st);
// The same rule on a given reading (for the callers that already hold one).
void makeTimeStamps(Station& st, const ClockReading& now);

// Days in a month of the real calendar (29 in February of a leap year).
int daysInMonth(int year, int month);

}  // namespace zelt
