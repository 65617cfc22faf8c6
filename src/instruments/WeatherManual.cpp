#include "instruments/WeatherManual.h"

namespace zelt {

// Will expire the manual weather entry; without the entry there is none to expire.
void expireManualWeather(Station&) {}

}  // namespace zelt
