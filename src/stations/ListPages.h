// The station list pages: positions, latest packets, heard stations.
#pragma once

namespace zelt {

struct Station;

// Reprints the line of entry index on the position page when that page is
// shown. The list pages are not built yet: nothing is reprinted.
void reprintPositionLine(Station& st, int index);
// Shows the heard page. Not built yet: nothing is shown.
void showHeardPage(Station& st);

}  // namespace zelt
