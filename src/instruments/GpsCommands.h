// The GPS commands of the set-up menu and the NMEA output of one station.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct Station;

// NMEA output of P-list entry index to the GPS port (while G-OUT is on):
// GGA, GSA, GSV and, with a course and speed, VTG.
void GpsOut(Station& st, int index);
// The sentences GpsOut sends for an entry at UTC time "hhmmss", each framed
// with its checksum and line end; none for an entry without a position.
std::vector<std::string> gpsOutSentences(std::string_view entry, std::string_view utcTime);
// GPS, Plot: the satellite display (mode 0 draws it empty and names the
// page "SATS"; other modes do nothing without a sentence).
void SatPlot(Station& st, int mode);
// The satellite display's mode 1: one received sentence line drawn into it.
void satPlotLine(Station& st, std::string_view line);
// Ends the satellite display ("none"), returning a shared line to the TNC.
void endSatPlot(Station& st);
// GPS, Timesync: the clock is set from the next GPS time.
void requestGpsTimeSync(Station& st);
// GPS, Waypoints: the stations marked as waypoints go to the GPS as "$GPWPL,".
void Waypoints(Station& st);
// The waypoint sentence of an entry ("$GPWPL,...,name" + CR LF), or empty for
// an entry that is not a waypoint or has no position.
std::string waypointSentence(std::string_view entry);

}  // namespace zelt
