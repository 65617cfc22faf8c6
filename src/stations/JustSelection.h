// The JUST selection of the station list pages: while it is on, the map shows
// only the entries that pass the JUST filter or carry a station mark.
#pragma once

namespace zelt {

struct Station;

// True while the JUST selection is on.
bool justSelectionOn(const Station& st);

}  // namespace zelt
