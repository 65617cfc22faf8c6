#include "instruments/WeatherInput.h"

namespace zelt {

// Will fill the weather input buffer; without the weather station input
// nothing is read.
void readWeatherPort(Station&) {}

// Will redraw the weather display of that station; none is shown yet.
void refreshWeatherDisplay(Station&, int) {}

}  // namespace zelt
