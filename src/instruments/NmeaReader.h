// The NMEA sentence reader of the GPS input.
#pragma once

namespace zelt {

struct Station;

// Drops what the reader holds (a half-read sentence, the held RMC record).
// The GPS input is not built yet: there is nothing to drop.
void resetNmeaReader(Station& st);

}  // namespace zelt
