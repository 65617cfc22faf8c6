// The growth step of every repeated own transmission.
#pragma once
#include <string_view>

namespace zelt {

struct Station;

// Path elements of a path text: 1 plus the commas up to one position past
// the first "/" (or the end). " VIA RELAY,WIDE" gives 2, an empty path 1.
int pathElements(std::string_view path);

// The ceiling of every period: 600 seconds per element of the standard
// path, at most the maximum period.
double periodCeiling(const Station& st);

// period = period x factor + 2, held at capFactor x ceiling when capSwitch
// is set; nextTime = now + period.
void NextDue(Station& st, double& period, double factor, double capFactor, bool capSwitch,
             double& nextTime);

}  // namespace zelt
