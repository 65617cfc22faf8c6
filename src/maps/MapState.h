// State of the map: the view's derived projection values and perspective
// constants, the cursor, the map list, the three loaded map slots, the feature
// switches and the drawing state of the map page. The view itself (centreLat,
// centreLon, range) and the saved views 3, 5, 7 and 9 are settings (core/Settings.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zelt {

// Fixed table sizes (inclusive upper indices).
constexpr int kMapListMax = 170;    // map list entries 1..170
constexpr int kMapSlots = 3;        // slots 0..2
constexpr int kMapPointsMax = 3000; // point records 1..3000
constexpr int kMapLabelsMax = 199;  // labels 1..199
constexpr int kCapGridMax = 37;     // CAP grid records 0..37 (0..36 used)

// One map list entry: the map's name (21 characters, blank-padded), the centre
// of its area (west-positive) and its reach in nautical miles.
struct MapListEntry {
    std::string name;
    float lat = 0;
    float lon = 0;
    float size = 0;
};

struct MapLabel {
    std::string text;  // first 12 characters
    float lat = 0;
    float lon = 0;
    float size = 0;
};

// One loaded map. Point record i (1..pointCount) with x == 0 is a segment
// header whose y is the attribute of the polyline that follows.
// The map label colour of a new installation.
constexpr int kDefaultLabelColour = 1;

struct MapSlot {
    std::string slotName;  // name of the map list entry held here
    double originLat = 0;
    double originLon = 0;
    double scale = 0;      // map units per degree
    double useCount = 0;   // redraws of this slot since the last reset
    int pointCount = 0;
    std::array<int16_t, kMapPointsMax + 1> x{};
    std::array<int16_t, kMapPointsMax + 1> y{};
    int labelCount = 0;
    std::array<MapLabel, kMapLabelsMax + 1> labels{};
};

// The switches that change what the map page shows besides the view and the
// tables: the kept map is current only while they stand as it was drawn.
struct MapShows {
    std::string justFilter;
    bool overlapMode = false;
    bool overlapFill = false;
    int phgMode = 0;
    bool fading = false;
    float deadReckoning = 0;
    bool operator==(const MapShows&) const = default;
};

struct MapState {
    // Derived values of the view, recomputed at every redraw.
    double cosCentreLat = 1;
    double pixelsPerDegree = 40;
    double xAspect = 1;
    double pixelsPerDegreeLat = 40;

    // Perspective view and its constants (initMapGeometry sets them).
    bool perspectiveView = false;
    double pvTop = 175;
    double pvDepth = 700;
    double pvScale = 61250;
    double pvSlope = 320.0 / 175.0;

    // Map cursor: its position and the pixel where its glyph was last drawn.
    double cursorLat = 0;
    double cursorLon = 0;
    double cursorX = 0;
    double cursorY = 0;

    // Saved view 1: the default view of the loaded map list.
    float listViewLat = 0;
    float listViewLon = 0;
    float listViewRange = 0;

    // The list's default view is offered to the Home key (after a change of
    // list that kept the view); a redraw ends the offer.
    bool listViewOffered = false;
    // The switches as the last full redraw drew them.
    MapShows drawnShows;

    // The map list.
    float listDefaultLat = 0;
    float listDefaultLon = 0;
    float listDefaultRange = 0;
    std::array<MapListEntry, kMapListMax + 1> list{};
    int lastEntry = 0;
    bool listLoaded = false;
    // Default symbols by SSID: the start-up letters, replaced by a map list
    // whose fourth line carries "!ZELT1<" and 15 letters.
    std::string ssidSymbols = "aUfbYX's><OjRkv";

    // Map selection and the slots.
    int chosenEntry = 1;
    int alternateEntry = 1;
    int currentSlot = 0;
    int nextSlot = 0;
    int shownSlot = -1;     // slot of the last ensureMapLoaded, for the label range rule
    bool anyMapLoaded = false;
    int lockedSlot = -1;    // -1: automatic choice
    std::array<MapSlot, kMapSlots> slots{};

    // Feature switches (not kept in the CFIG file).
    bool showMapLines = true;
    bool showCalls = true;
    bool showHeadings = true;
    bool showRoads = true;
    bool showWater = true;
    bool showBorders = true;
    bool railroadsBright = true;
    bool dimColours = false;
    int labelColour = kDefaultLabelColour;

    // Drawing state of the map page.
    double labelDetailRange = 8192;
    bool overlapMode = false;
    bool overlapFill = false;
    int noClearMode = 0;       // 0 normal, 1 stations only, 99 alternate map over the screen
    bool whiteBackground = false;
    bool keyDuringLines = false;  // a key ended the line drawing of the last redraw
    bool mapFileMissing = false;  // the map file could not be read at the last redraw
    // Clock seconds at the start of the last full redraw (any cause), so that
    // the periodic redraw counts from the latest one.
    double lastRedrawTime = 0;

    // CAP grids: records 0..37 of "SYSTEM\CAPGRID.dat" and the grid under the cursor.
    std::array<std::string, kCapGridMax + 1> capGrid{};
    int capGridCount = 0;
    int capGridAtCursor = -1;

    // The DF signal plot of the plots menu: active, and the choice
    // (-1 omni, 1 heard, 0 not heard). Drawn by the overlays before the stations.
    bool dfPlotActive = false;
    int dfPlotChoice = -1;
    // The overlay file name last given to the overlay command's "Other".
    std::string overlayName;
};

}  // namespace zelt
