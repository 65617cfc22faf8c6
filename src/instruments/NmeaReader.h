// The NMEA sentence reader of the GPS input.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Drops what the reader holds (a half-read sentence, the held RMC record).
// The GPS input is not built yet: there is nothing to drop.
void resetNmeaReader(Station& st);

// The reduced conversion of a track-file line for the track replay: a GGA,
// VTG or RMC sentence becomes 10 blanks + time stamp + position + "/" +
// course/speed; empty for a line that gives no record. The GPS input is not
// built yet: no line gives a record.
std::string NmeaTrack(Station& st, std::string_view line);

}  // namespace zelt
