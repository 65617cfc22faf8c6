#include "msgs/Radiograms.h"

namespace zelt {

// Will ask for the radiogram fields and queue its lines.
void sendRadiogram(Station&) {}
// Will draw the radiogram form from the newest lines of the page shown.
void showNtsTraffic(Station&) {}
// Will draw the radiogram form from the list, reading back from line newest.
void showRadiogram(Station&, RadiogramSource, int) {}

}  // namespace zelt
