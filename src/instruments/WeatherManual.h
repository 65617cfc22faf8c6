// The operator's manual weather entry as the position report meets it.
#pragma once

namespace zelt {

struct Station;

// A manual weather entry older than 1800 seconds expires: the own symbol
// becomes "/" and the entry time is forgotten.
void expireManualWeather(Station& st);

}  // namespace zelt
