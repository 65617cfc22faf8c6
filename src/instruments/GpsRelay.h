// The GPS relay mode (MODES, OutNEWgga; status bar "|G-ALL"): moved stations
// handed on to the GPS port as waypoints.
#pragma once

namespace zelt {

struct Station;

// Sends a moved P-list entry to the GPS port as a "$GPWPL," waypoint while
// the NMEA output and its relay mode are on.
void gpsRelayEntry(Station& st, int index);

}  // namespace zelt
