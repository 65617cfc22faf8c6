// The GPS clock lock and the NMEA log as the scheduler's displays show them.
#pragma once
#include <string>

namespace zelt {

struct Station;
struct ClockReading;

// True while the operator's Timesync request waits for the next GPS time.
bool gpsClockLockPending(const Station& st);
// True while the NMEA log file is open.
bool nmeaLogOn(const Station& st);

// The seconds that take the clock to the GPS minutes and seconds while it
// keeps its hour: the difference brought into (-1800, 1800], so 10:59:58
// with a GPS time of 11:00:01 moves the clock 3 seconds forward.
double gpsClockDelta(const ClockReading& now, int gpsMinute, int gpsSecond);
// Serves the pending Timesync request from a GPS time "hhmmss": moves the
// station clock's offset (never the system clock) and every time the
// scheduler waits for with it, then "* PC now locked to GPS mins *" and "OK".
void lockClockToGps(Station& st, const std::string& hhmmss);
// Moves the scheduler's times by delta seconds, as the clock moved; a move
// across midnight keeps them on the same side as the clock.
void shiftStationTimes(Station& st, double delta, double clockBefore);

}  // namespace zelt
