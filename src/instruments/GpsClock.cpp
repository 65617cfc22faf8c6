#include "instruments/GpsClock.h"

namespace zelt {

// Will report the pending Timesync request; without the GPS menu none is pending.
bool gpsClockLockPending(const Station&) { return false; }

// Will report the open NMEA log; without the GPS menu no log is open.
bool nmeaLogOn(const Station&) { return false; }

}  // namespace zelt
