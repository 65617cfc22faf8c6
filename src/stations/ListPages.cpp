#include "stations/ListPages.h"

namespace zelt {

// Will reprint the entry's row of the position page.
void reprintPositionLine(Station&, int) {}

// Will draw the heard page (the L-list with its hourly counters).
void showHeardPage(Station&) {}

}  // namespace zelt
