// State of the instruments: GPS and weather station.
#pragma once
#include "instruments/GpsState.h"
#include "instruments/WeatherState.h"

namespace zelt {

struct InstrumentState {
    GpsState gps;
    WeatherState weather;
};

}  // namespace zelt
