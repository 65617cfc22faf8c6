/*
 * Spaces out repeated transmissions: each NextDue call updates the caller's period and sets the
 * next time from it, under an optional limit that depends on the path length.
 */
#include "xmit/NextDue.h"

#include <algorithm>

#include "core/Record.h"
#include "core/Station.h"

namespace zelt {

int pathElements(std::string_view path) {
    int k = instr(path, "/");
    if (k == 0) k = static_cast<int>(path.size());
    int n = 1;
    // A comma right after the slash still counts: "A,B/,C" gives 3.
    const int last = std::min<int>(k + 1, static_cast<int>(path.size()));
    for (int i = 1; i <= last; ++i)
        if (colChar(path, i) == ',') ++n;
    return n;
}

double periodCeiling(const Station& st) {
    double ceiling = pathElements(st.settings.unprotoPath) * 600.0;
    const double maxPeriod = st.settings.maxPacketInterval;
    if (ceiling > maxPeriod) ceiling = maxPeriod;
    return ceiling;
}

void NextDue(Station& st, double& period, double factor, double capFactor, bool capSwitch,
             double& nextTime) {
    const double ceiling = periodCeiling(st);
    // The result carries into the next call: with factor 2, 60 becomes 122, then 246 unless
    // capped.
    period = period * factor + 2;
    if (capSwitch && capFactor * ceiling < period) period = capFactor * ceiling;
    nextTime = st.platform.clock.seconds() + period;
}

}  // namespace zelt
