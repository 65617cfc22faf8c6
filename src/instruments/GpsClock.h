// The GPS clock lock and the NMEA log as the scheduler's displays show them.
#pragma once

namespace zelt {

struct Station;

// True while the operator's Timesync request waits for the next GPS time.
bool gpsClockLockPending(const Station& st);
// True while the NMEA log file is open.
bool nmeaLogOn(const Station& st);

}  // namespace zelt
