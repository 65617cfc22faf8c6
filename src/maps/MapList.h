// The map list: the file in MAPLISTS naming the maps of a region with the
// area each covers, and the choice of the map for the current view.
#pragma once

namespace zelt {

struct Station;

// Reads "MAPLISTS\" + mapListName (start-up and the map configuration menu).
void loadMapList(Station& st);
// "ChangeMplist": asks for another list and loads it.
void changeMapList(Station& st);
// Picks chosenEntry for the current view (skipped while the lock is on).
void chooseMap(Station& st);

}  // namespace zelt
