#include "stations/JustSelection.h"

namespace zelt {

// Will report the selection switched on by the JUST choices; without the JUST
// commands it is never on.
bool justSelectionOn(const Station&) { return false; }

}  // namespace zelt
