// Station hooking: the station under the map cursor, and browsing from
// station to station with the cursor.
#include "exec/Hooking.h"

#include <algorithm>
#include <cmath>

#include "core/Station.h"
#include "exec/HookedDisplay.h"
#include "exec/Screen.h"
#include "instruments/GpsCommands.h"
#include "maps/MapRender.h"
#include "maps/StationPlot.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

// Degrees each side of the cursor per nautical mile of range.
constexpr double kSearchBoxPerRange = 0.0008;
constexpr int kNotFoundColour = 10;
constexpr const char* kOffScreenNote =
    " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ";

// The highest P-list index whose position lies inside the search box about
// the map cursor, or -1.
int stationUnderCursor(Station& st) {
    const StationTables& t = st.tables;
    const double box = st.settings.range * kSearchBoxPerRange;
    const int last = std::min(t.plistCount, kPListCapacity - 1);
    for (int i = last; i >= 0; --i) {
        const EntryPosition p = entryPosition(t.plist[static_cast<std::size_t>(i)]);
        if (std::fabs(p.lat - st.maps.cursorLat) < box && std::fabs(p.lon - st.maps.cursorLon) < box)
            return i;
    }
    return -1;
}

void nothingFound(Station& st) {
    const ScreenGeometry& g = st.exec.geo;
    printAt(st, g.rows - 3, 1, "Nothing found...");
    frameArea(st, 0, g.h * (g.rows - 4), 128, g.h * (g.rows - 3), kNotFoundColour);
    st.exec.selectedStation = -1;
    showBottom(st, "", 0);
}

// The browse index brought into 0..count: past the end it starts again at
// the own entry, below it at the last entry.
int wrapBrowse(const Station& st, int index) {
    const int count = std::min(st.tables.plistCount, kPListCapacity - 1);
    if (index > count) return 0;
    if (index < 0) return count;
    return index;
}

// Draws the entry on the map page; true when it lies on the screen.
bool drawOnScreen(Station& st, int index) {
    MapPageDrawing onMap(st);
    DrwUnit(st, PlotLook::Usual, index, st.tables.justFilter, 0, PlotMode::Plain);
    return st.plot.drawnFlag != 0;
}

}  // namespace

void hookAtCursor(Station& st) {
    ExecState& e = st.exec;
    const int i = stationUnderCursor(st);
    // The station hooked is the current station, which ENTER then offers to
    // the NMEA output; nothing is offered after an unhook.
    st.tables.current = -1;
    if (i < 0) {
        nothingFound(st);
        return;
    }
    if (i != e.selectedStation) {
        e.selectedStation = i;
        st.tables.current = i;
    } else {
        e.selectedStation = -1;
        st.tables.alarm = -1;
    }
    showHooked(st, i);
}

void browseStation(Station& st, int direction, bool skipOffScreen) {
    int& b = st.hook.browseIndex;
    b = wrapBrowse(st, b) + direction;
    const int tries = std::max(1, std::min(st.tables.plistCount, kPListCapacity - 1));
    bool onScreen = false;
    for (int n = 1;; ++n) {
        b = wrapBrowse(st, b);
        onScreen = drawOnScreen(st, b);
        if (onScreen || !skipOffScreen || n >= tries) break;
        b += direction;
    }
    GpsOut(st, b);
    showHooked(st, b);
    if (!onScreen) showBottom(st, kOffScreenNote, 14);
}

}  // namespace zelt
