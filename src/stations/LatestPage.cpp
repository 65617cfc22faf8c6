#include "stations/LatestPage.h"

namespace zelt {

// Will reprint the line when the latest-packet page is shown; the page is not
// built yet.
void reprintLatestLine(Station&, int, std::string_view) {}

}  // namespace zelt
