// The hooked-station display.
#pragma once

namespace zelt {

struct Station;

// Shows the station at P-list index n in the hooked-station display.
void showHooked(Station& st, int n);

}  // namespace zelt
