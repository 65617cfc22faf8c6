// Station hooking. Not built yet: nothing is hooked.
#include "exec/Hooking.h"

namespace zelt {

// Will search the box about the map cursor and show the hooked station.
void hookAtCursor(Station&) {}

// Will step the browse index and show the station reached.
void browseStation(Station&, int, bool) {}

}  // namespace zelt
