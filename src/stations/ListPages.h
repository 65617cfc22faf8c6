// The station list pages: the positions page ("POSITS", the P-list records),
// the latest page ("LSL", the L-list lines) and the heard page ("LSH", the
// packets of each station per hour), the list cursor and the commands of the
// line under it, the JUST listing, the sort of both tables and the find
// command.
//
// A list page shows 17 lines on text rows 6 to 22: line i of a page whose
// first index is f stands on row i - f + 6.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Draw a page from its first index (held to the table by the page counter),
// then place the list cursor just above the first line.
void showPositsPage(Station& st);
void showLatestPage(Station& st);
void showHeardPage(Station& st);

// The heard counters of L-list record i for the n most recent hours, most
// recent first: each count right-aligned in two characters (its last two
// digits) or " ." for none, then a blank. Record 0 gives the hour labels,
// record 81 the queries.
std::string heardText(const Station& st, int i, int n);

// A commit changed entry index: its line is printed again in place while the
// positions page shows it.
void reprintPositionLine(Station& st, int index);

// The lines of the page shown printed again from list index on, after a
// line was deleted; the row after the new last line is blanked.
void printListFrom(Station& st, int index);

// The arrow keys on a list page: the list cursor moves by step rows (-1, 0,
// +1); past the last row it turns to the next page, above the first line to
// the previous one.
void listCursorMove(Station& st, int step);
// The index of the line under the list cursor for the page's first index,
// or -2 when the cursor is outside the list rows.
int cursorLine(const Station& st, int first);

// A page key (scan character "I", "Q", code 132, "V", "G") on the positions
// page or an L-list page: pages the list and returns the key that names the
// page to show again ("P", "L", "H", "D", or "C" for the map centred on the
// line's station); empty when the page is not a list page.
std::string listPageKey(Station& st, char scan);

// ENTER on the positions page and on the L-list pages: the commands for the
// line under the list cursor.
void positsCommands(Station& st);
void lListCommands(Station& st);
// The map centred on entry k, which is then shown in the hooked-station
// display (used by the find command and the line commands).
void centreMapOnEntry(Station& st, int k);

// FILE, OrderLists: both tables sorted with the latest last; then the latest
// page.
void orderLists(Station& st);
// OPERATIONS, Find: "Enter CALLSIGN or [GridSquare".
void findCommand(Station& st);

// The positions listing under the JUST filter, from the JUST resume index;
// also to the print target when it is not "O".
void listJust(Station& st, const std::string& printTarget);
// The notice of the JUST filter shown at the end of a map redraw while the
// JUST selection is on.
void justBanner(Station& st);

}  // namespace zelt
