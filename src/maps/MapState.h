// State of the map: the view and its projection constants, the map list, the loaded map slots, the feature switches.
#pragma once

namespace zelt {

struct MapState {
};

}  // namespace zelt
