// Plots drawn over the present map from files and tables: overlay files, the
// DF signal plot and the traffic plot.
#pragma once

namespace zelt {

struct Station;

// The MAPS menu's overlay files command.
void overlayFiles(Station& st);
// The DF signal plot (choice -1 omni, 1 heard, 0 not heard), drawn by the
// full redraw before the stations while it is active.
void dfSignalPlot(Station& st, int choice);
// Lines joining the senders and addressees of the MAIL page.
void trafficPlot(Station& st);

}  // namespace zelt
