// The NMEA sentence reader of the GPS input: what it holds between sentences.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Drops what the reader holds: the held RMC record and the pending-fix flag
// (the error trap's reset).
void resetNmeaReader(Station& st);
// Clears the pending-fix flag before a line of the own GPS.
void clearPendingFix(Station& st);

// The reduced conversion of a track-file line for the track replay: a GGA,
// VTG or RMC sentence becomes 10 blanks + time stamp + position + "/" +
// course/speed; empty for a line that gives no record. The GPS input is not
// built yet: no line gives a record.
std::string NmeaTrack(Station& st, std::string_view line);

}  // namespace zelt
