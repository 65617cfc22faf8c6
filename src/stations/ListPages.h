// The station list pages: positions, latest packets, heard stations.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Reprints the line of entry index on the position page when that page is
// shown. The list pages are not built yet: nothing is reprinted.
void reprintPositionLine(Station& st, int index);
// Shows the heard page. Not built yet: nothing is shown.
void showHeardPage(Station& st);

// Draws the positions page ("POSITS") and the latest-packets page ("LSL").
void showPositsPage(Station& st);
void showLatestPage(Station& st);
// ENTER on the positions page and on the L-list pages: the commands for the
// line under the list cursor.
void positsCommands(Station& st);
void lListCommands(Station& st);
// A page key (scan character "I", "Q", code 132, "V", "G") on the positions
// page or an L-list page: pages the list and returns the key that names the
// page to show again ("P", "L", "H", "D", or "C" for the map centred on the
// line's station); empty when the page is not a list page.
std::string listPageKey(Station& st, char scan);
// FILE, OrderLists: both tables sorted with the latest last.
void orderLists(Station& st);
// OPERATIONS, Find: "Enter CALLSIGN or [GridSquare".
void findCommand(Station& st);
// The positions listing under the JUST filter, to the print target when it
// is not "O".
void listJust(Station& st, const std::string& printTarget);

// The notice of the JUST filter shown at the end of a map redraw while the
// JUST selection is on.
void justBanner(Station& st);

// The arrow keys on a list page: the list cursor moves by step rows (-1, 0, +1).
void listCursorMove(Station& st, int step);

}  // namespace zelt
