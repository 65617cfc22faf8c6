// The reduced NMEA conversion of track replay: a raw NMEA log line into the
// position part of a station record.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// A "$GPGGA", "$GPRMC" or "$GPVTG" line of a track file (a callsign before
// the "$" is skipped). GGA gives the time, the position and "/A=" + feet;
// RMC the time, the position and the course/speed ("NUL/NUL" when missing),
// and is ignored with status "V"; VTG the course/speed ("VTG/ERR" when
// missing). The course/speed and altitude carry over to the next lines. A
// line with a position gives 10 blanks + time stamp + position + "/" +
// course/speed + altitude; any other line gives an empty text.
std::string NmeaTrack(Station& st, std::string_view line);

}  // namespace zelt
