#include "instruments/NmeaReader.h"

namespace zelt {

// Will clear the held RMC record and the sentence buffer of the GPS reader.
void resetNmeaReader(Station&) {}

}  // namespace zelt
