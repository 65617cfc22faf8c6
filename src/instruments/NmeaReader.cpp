/*
 * Drops what the GPS input holds between sentences; the full reset also sets gpsFollowed to -1.
 */
#include "instruments/NmeaReader.h"

#include "core/Station.h"

namespace zelt {

void resetNmeaReader(Station& st) {
    GpsState& g = st.instruments.gps;
    g.hold = RmcHold{};
    st.tables.gpsFollowed = -1;
    clearPendingFix(st);
}

void clearPendingFix(Station& st) { st.instruments.gps.pendingFix = false; }

}  // namespace zelt
