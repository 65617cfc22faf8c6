// The list cursor of the list pages: a circle of radius 4 in colour 14 beside
// a list line, at the column of the page shown (75 on the positions page,
// 131 on the latest page, 76 on the heard and digipeaters pages) and the
// middle of a text row.
#pragma once

namespace zelt {

struct Station;

// After a page was drawn: the cursor stands just above the first list line.
void placeListCursor(Station& st);
// Puts the cursor on text row r (counted from 1), erasing it where it was.
void listCursorToRow(Station& st, int r);
// The row the list cursor stands on.
int listCursorRow(const Station& st);
// The first index of the L-list page shown: the digipeaters page keeps its
// own, the latest and heard pages share one.
int& lListFirst(Station& st);

}  // namespace zelt
