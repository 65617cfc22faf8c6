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

// The weather station counts as active while its records are good.
bool weatherActive(const Station& st) {
    const double last = st.instruments.weather.lastRecordTime;
    if (last < 0 || st.settings.wxStationType == 0) return false;
    const double limit = 2.0 * st.settings.instrumentRefreshSecs + 5;
    return std::fabs(st.platform.clock.seconds() - last) <= limit;
}

}  // namespace

InstrumentActivity instrumentActivity(const Station& st) {
    InstrumentActivity a;
    a.gps = flagValue(gpsActive(st));
    a.wx = flagValue(weatherActive(st));
    return a;
}

void clearGpsActivity(Station& st) { st.instruments.gps.lastSentenceTime = -1; }

}  // namespace zelt
