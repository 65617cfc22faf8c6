// Map labels: sizes from population, region labels, and clutter removal.
//
// The station shows a label while the range is at most its size (half its size
// for the region labels, whose third character is "_"), counted against the
// range at which the map was entered. So a label's size is the largest range at
// which it should show. The text is written so that it ends at the label's
// position, one 8 x 14 pixel cell per character.
#pragma once
#include <string>
#include <vector>

#include "Geo.h"

namespace mapmake {

// 2 ^ round(log2(population / 1000)), held to 8 .. 4096, doubled for a capital.
double citySize(double population, bool capital);

struct LabelCandidate {
    std::string text;        // as written to the file ("CO_Colorado" for a region)
    LonLat pos;
    double showRange = 0;    // largest range at which it should show
    double priority = 0;     // among equal ranges: population, or area for regions
    bool region = false;
    bool beforeCities = false;  // a region label goes before (or after) the city labels of its range
};

struct PlacedLabel {
    std::string text;
    LonLat pos;
    double size = 0;         // the size written to the file
    bool region = false;
};

// Keeps labels from the largest show range down (for cities that is population
// order; region names go before or after the cities of the same range): a label
// that would overlap a label already kept, at the largest range where both
// show, has its range halved until it fits (a region name first tries a row or
// two up or down); below minRange it is dropped. At most maxLabels.
std::vector<PlacedLabel> placeLabels(std::vector<LabelCandidate> cands, int maxLabels, double minRange);

// Pixel size of a label text on the station's screen at a range, for the
// region label ranges: width (8 per character shown) and height (one 14-pixel row).
int shownLength(const std::string& text);   // characters the station writes

// The largest power-of-two range (at most maxRange) at which a region of the
// given width (degrees of longitude at latitude lat) and height holds its name.
double regionShowRange(double widthDeg, double heightDeg, double lat, int textLength, double maxRange,
                       double minRange);

// Pixels per degree of latitude and of longitude at a range, as the station
// draws (10000 / range; longitude times 1.3714286 x cos(lat)).
inline double pixelsPerDegree(double range) { return 10000.0 / range; }
constexpr double kXAspect = 1.3714286;

}  // namespace mapmake
