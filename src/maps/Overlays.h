// Plots drawn over the present map from files and tables: overlay files, the
// DF signal plot and the traffic plot.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// The MAPS menu's overlay files command: asks which overlay (DIGIS, FREQS,
// GATES, NWSPOSNS, RSHACKS, STORES, WRECKS, ZIPS or a name of the operator's
// own), shows the map, opens the file in POS and draws its items in colour 11
// through DrwUnit, keeping them as P-list entries (report type "*") when the
// operator answers "A". A key that names no overlay, an empty name or a file
// that does not open ends the command; the PHG circles and the callsign
// switch are as they were afterwards.
void overlayFiles(Station& st);
// The file of an overlay name: ".POS" appended when the name has no "." from
// its third character on, then "POS\" put in front unless the name has a
// drive (second character ":"), starts with "\" or starts with "..".
std::string overlayFilePath(std::string_view name);
// The range above which an overlay is drawn without callsigns.
double overlayCallsThreshold(std::string_view name);

// The DF signal plot (choice -1 omni, 1 heard, 0 not heard), drawn by the
// full redraw before the stations while it is active: the "DFS" reports of
// the P-list (strength in column 41) as filled circles, weakest first, so
// that stronger reports lie over weaker ones. Leaves the PHG circles on for
// the stations drawn after it.
void dfSignalPlot(Station& st, int choice);
// The return to the map switches the DF signal plot off; true when it was on
// (the map shown then has to be drawn without it).
bool endDfSignalPlot(Station& st);

// Lines joining the senders and addressees of the MAIL page, drawn at once
// over the map (shown first when another page is up), in magenta. A sender
// whose addressee has no position gets a circle of radius 15; lines without a
// sender and senders with no position are skipped. Names match as whole
// callsigns (the addressee by its end when the MAIL line had to cut it).
void trafficPlot(Station& st);

}  // namespace zelt
