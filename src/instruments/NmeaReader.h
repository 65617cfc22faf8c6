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

}  // namespace zelt
