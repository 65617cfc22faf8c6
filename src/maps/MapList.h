// The map list: the file in MAPLISTS naming the maps of a region with the
// area each covers, and the choice of the map for the current view.
#pragma once

namespace zelt {

struct Station;

// Reads "MAPLISTS\" + mapListName (start-up and the map configuration menu).
void loadMapList(Station& st);
// "ChangeMplist": asks for another list and loads it. True when the view was
// kept and the new list's default view is offered to the Home key.
bool changeMapList(Station& st);
// Puts the cursor at the list's default place and tells the operator that
// Home goes there; the offer stands until the next redraw.
void offerListView(Station& st);
// The Home key while the offer stands: the view becomes the list's default
// (centre at the cursor, the list's range). False when there is no offer.
bool takeOfferedListView(Station& st);
// Picks chosenEntry for the current view (skipped while the lock is on).
void chooseMap(Station& st);
// The entry to try when the map of entry has no file: the next larger map of
// the list that covers the view, else entry 1 (the list's widest map); 0
// when entry is already the first.
int nextCoveringEntry(const Station& st, int entry);

}  // namespace zelt
