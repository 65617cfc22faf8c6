#include "instruments/GpsClock.h"

#include "core/Station.h"
#include "files/FilesState.h"

namespace zelt {

// Will report the pending Timesync request; without the GPS menu none is pending.
bool gpsClockLockPending(const Station&) { return false; }

// The NMEA log is open while its file channel holds an open output file.
bool nmeaLogOn(const Station& st) { return st.files.channel[kChannelNmea].out.isOpen(); }

}  // namespace zelt
