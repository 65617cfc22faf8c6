// The ALL page (status texts, messages and bulletins in order of arrival) and
// the digipeaters page (the raw headers heard).
#pragma once
#include <string_view>

namespace zelt {

struct Station;

// Adds a line at the end of the ALL page: the page keeps 78 lines, asks for a
// log save before lines scroll away unsaved, prints by the autoPrint bits.
void appendAllLine(Station& st, std::string_view line);
// Draws the ALL page (with its titles when header is set); returns the last
// line index shown.
int showAllPage(Station& st, bool header);
// The titles of the ALL page.
void showAllHeader(Station& st);
// Lists the ALL page lines of the selected station only.
void showStationOnly(Station& st);
// Lists the ALL page lines whose first 9 characters are the name, under the
// name of the current L-list line.
void showLinesOf(Station& st, std::string_view name9);
// Draws the digipeaters page, or the DX messages page in DX-cluster mode.
void showDigiPage(Station& st);

}  // namespace zelt
