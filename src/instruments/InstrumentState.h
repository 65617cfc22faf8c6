// State of the instruments: GPS and weather station.
#pragma once

namespace zelt {

struct InstrumentState {
};

}  // namespace zelt
