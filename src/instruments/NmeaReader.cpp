#include "instruments/NmeaReader.h"

namespace zelt {

// Will clear the held RMC record and the sentence buffer of the GPS reader.
void resetNmeaReader(Station&) {}

// Will convert GGA, VTG and RMC sentences; without the GPS input no line
// gives a record.
std::string NmeaTrack(Station&, std::string_view) { return {}; }

}  // namespace zelt
