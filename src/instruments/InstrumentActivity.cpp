#include "instruments/InstrumentActivity.h"

#include <cmath>

#include "core/Settings.h"
#include "core/Station.h"

namespace zelt {

namespace {

// The GPS counts as active while its sentences arrive: one within two
// refresh periods and a few seconds.
bool gpsActive(const Station& st) {
    const GpsState& g = st.instruments.gps;
    if (g.lastSentenceTime < 0) return false;
    const double limit = 2.0 * st.settings.instrumentRefreshSecs + 5;
    return std::fabs(st.platform.clock.seconds() - g.lastSentenceTime) <= limit;
}

}  // namespace

InstrumentActivity instrumentActivity(const Station& st) {
    InstrumentActivity a;
    a.gps = flagValue(gpsActive(st));
    return a;
}

void clearGpsActivity(Station& st) { st.instruments.gps.lastSentenceTime = -1; }

}  // namespace zelt
