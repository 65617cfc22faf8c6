// Map list files (MAPLISTS\MAPLIST.xxx): the default view, free lines up to
// "* BEGIN *", then one map per line: name, latitude, longitude (west-positive),
// size and an optional comment. And the station's rule for choosing a map.
#pragma once
#include <string>
#include <vector>

#include "Geo.h"

namespace mapmake {

struct ListEntry {
    std::string name;
    double lat = 0;
    double lonW = 0;     // west-positive
    double size = 0;     // nautical miles
    std::string comment;
};

struct MapList {
    double lat = 0, lonW = 0, range = 1024;   // default view
    std::vector<std::string> notes;           // free lines before "* BEGIN *"
    std::vector<ListEntry> entries;
};

constexpr int kListMaxEntries = 170;   // the station's table
constexpr int kListWarnEntries = 168;  // from this count on the station warns

std::string writeMapList(const MapList& list);
// Reads as the station does: four head lines, skip to "* BEGIN *", entries whose
// name begins with a character above the blank other than "*", at most 170.
MapList readMapList(const std::string& bytes);

// The map list entry line of one map.
std::string entryLine(const ListEntry& e);

// The entry (1-based) the station shows for a view: the last entry in list order
// whose area holds the whole view, entry 1 when none does.
int chooseEntry(const MapList& list, double viewLat, double viewLonW, double range);

// Size of an entry serving views up to maxRange anywhere in the box: maxRange +
// the larger of 60 x half-height and 45 x cos(lat) x half-width (the cosine at
// the box's latitude nearest the equator), plus one for the strict comparison.
double entrySize(const Box& area, double maxRange);

// The file a list entry names, relative to the station directory: "MAPS/NAME.MAP"
// unless the name has its own "." (from the third character) or a path.
std::string mapPathOf(const std::string& entryName);

}  // namespace mapmake
