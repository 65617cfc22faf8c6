// The hooked-station display: the three rows above the bottom row describe
// one station (name, path and heard counts; position; latest beacon) and the
// bottom row names the hooked commands while it is the selected station.
#pragma once

namespace zelt {

struct Station;

// Shows the station at P-list index n: the map cursor moves onto it, the hook
// circle is drawn around the cursor, the rows are printed and framed. The
// rows say " Hooked " when n is the selected station, else " Cursr@ ".
void showHooked(Station& st, int n);

// The beacon, path and heard rows of the display for the current L-list
// index (st.tables.currentL, -1 for none) in the colour: also used by the
// find command for a station heard but not in the P-list.
void showHookedRows(Station& st, int colour);

}  // namespace zelt
