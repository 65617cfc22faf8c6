// The weather station input as the receive pass meets it.
#pragma once

namespace zelt {

struct Station;

// Reads what waits on the weather station's port into the weather input buffer.
void readWeatherPort(Station& st);
// Refreshes the weather display when stationIndex is the station shown there.
void refreshWeatherDisplay(Station& st, int stationIndex);

}  // namespace zelt
