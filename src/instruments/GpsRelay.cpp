#include "instruments/GpsRelay.h"

namespace zelt {

// Will send the entry to the GPS port as a waypoint while the relay mode is on.
void gpsRelayEntry(Station&, int) {}

}  // namespace zelt
