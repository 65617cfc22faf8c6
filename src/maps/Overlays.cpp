// Overlay plots. Not built yet: each command draws nothing.
#include "maps/Overlays.h"

namespace zelt {

// Will ask for an overlay file in POS and draw its items through DrwUnit.
void overlayFiles(Station&) {}
// Will draw the DFS reports of the P-list as filled circles, weakest first.
void dfSignalPlot(Station&, int) {}
// Will join each MAIL line's sender and addressee by a line.
void trafficPlot(Station&) {}

}  // namespace zelt
