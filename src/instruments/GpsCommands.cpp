#include "instruments/GpsCommands.h"

namespace zelt {

// Will send the entry as NMEA sentences to the second port.
void GpsOut(Station&, int) {}
// Will draw the satellite display.
void SatPlot(Station&, int) {}
// Will raise the clock-lock request that the next GPS time serves.
void requestGpsTimeSync(Station&) {}
// Will send the waypoint sentences to the second port.
void Waypoints(Station&) {}

}  // namespace zelt
