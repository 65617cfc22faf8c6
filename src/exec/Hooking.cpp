// Station hooking. Not built yet: nothing is hooked.
#include "exec/Hooking.h"

namespace zelt {

// Will search the box about the map cursor and show the hooked station.
void hookAtCursor(Station&) {}

}  // namespace zelt
