// State of the instruments: GPS and weather station.
#pragma once
#include "instruments/GpsState.h"

namespace zelt {

struct InstrumentState {
    GpsState gps;
};

}  // namespace zelt
