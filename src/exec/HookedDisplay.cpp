#include "exec/HookedDisplay.h"

namespace zelt {

// Will show the station's entry, beacon, path and heard rows; without the
// hooked-station display nothing is shown.
void showHooked(Station&, int) {}

}  // namespace zelt
