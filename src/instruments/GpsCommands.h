// The GPS commands of the set-up menu and the NMEA output of one station.
#pragma once

namespace zelt {

struct Station;

// NMEA output of P-list entry index to the GPS port (while G-OUT is on).
void GpsOut(Station& st, int index);
// GPS, Plot: the satellite display (mode 0 draws it empty).
void SatPlot(Station& st, int mode);
// GPS, Timesync: the clock is set from the next GPS time.
void requestGpsTimeSync(Station& st);
// GPS, Waypoints: the stations marked as waypoints go to the GPS as "$GPWPL,".
void Waypoints(Station& st);

}  // namespace zelt
