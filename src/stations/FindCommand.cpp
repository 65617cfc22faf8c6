// OPERATIONS, Find: a station by the beginning of its callsign, or a grid
// square, shown on the page where it was found or on the map.
#include <string>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/AllPage.h"
#include "exec/HookedDisplay.h"
#include "exec/Screen.h"
#include "maps/Grids.h"
#include "maps/MapRender.h"
#include "stations/ListCursor.h"
#include "stations/ListPages.h"

namespace zelt {

namespace {

constexpr int kFoundColour = 14;
constexpr int kNotFoundColour = 12;
constexpr int kCallColour = 10;

struct FindResult {
    int entry = -1;  // P-list index, the last match
    int line = -1;   // L-list index, the last match
};

// Every line from index 1 whose first characters, upper-cased, are the
// answer; the last one wins.
FindResult findByCall(Station& st, const std::string& answer) {
    StationTables& t = st.tables;
    const int n = static_cast<int>(answer.size());
    FindResult r;
    for (int i = 1; i <= t.llistCount && i < kLListLines; ++i)
        if (upper(left(t.llist[static_cast<std::size_t>(i)], n)) == answer) r.line = i;
    for (int i = 1; i <= t.plistCount && i < kPListCapacity; ++i)
        if (upper(left(t.plist[static_cast<std::size_t>(i)], n)) == answer) r.entry = i;
    t.currentL = r.line;
    t.current = r.entry;
    return r;
}

void notFound(Station& st, const std::string& answer) {
    const ScreenGeometry& g = st.exec.geo;
    double value = 0;
    askLine(st, "STATION " + answer + " NOT FOUND!\a", value, "X");
    frameArea(st, 0, g.h * (g.rows - 3) - 1, 639, g.h * (g.rows - 2), kNotFoundColour);
}

// The found row is framed, the list cursor moves onto it and the line's
// commands open.
void openFoundRow(Station& st, int c, bool positions) {
    if (c > 24 || c < 4) c = 4;
    const double h = st.exec.geo.h;
    frameArea(st, 0, h * c, 639, h * (c + 1), kFoundColour);
    listCursorToRow(st, c + 1);
    if (positions)
        positsCommands(st);
    else
        lListCommands(st);
}

// Off the map: the positions page for an entry (unless the page shown is an
// L-list page and the station has a line there), else the L-list page shown.
void showOnPage(Station& st, const FindResult& r) {
    const std::string page = st.exec.currentPage;
    if (r.entry >= 0 && (page.starts_with(page::kPositions) || r.line < 0)) {
        int& first = st.lists.positsFirst;
        first = 16 * (r.entry / 16);
        showPositsPage(st);
        openFoundRow(st, r.entry - first + 5, true);
        return;
    }
    const int first = 16 * (r.line / 16);
    if (page == page::kHeard) {
        st.lists.llistFirst = first;
        showHeardPage(st);
    } else if (page == page::kDigisUsed) {
        st.allPage.pathFirst = first;
        showDigiPage(st);
    } else {
        st.lists.llistFirst = first;
        showLatestPage(st);
    }
    openFoundRow(st, r.line - first + 5, false);
}

// On the map: a station heard but without a position entry shows its call
// with the beacon, path and heard rows.
void showHeardOnly(Station& st, int line) {
    const int rows = st.exec.geo.rows;
    st.tables.currentL = line;
    printAt(st, rows - 3, 1,
            " CALL:  " + fit(st.tables.llist[static_cast<std::size_t>(line)], 9) + std::string(24, ' '));
    showHookedRows(st, kCallColour);
}

bool isGridLetter(char c) { return c >= 'A' && c <= 'R'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "[" and a square of two letters and two digits: the map centred on the
// middle of the square at a range of 64 to 512, with the grid squares drawn.
bool findGrid(Station& st, const std::string& answer) {
    const std::string g = mid(answer, 2, 4);
    if (g.size() < 4 || !isGridLetter(g[0]) || !isGridLetter(g[1]) || !isDigit(g[2]) || !isDigit(g[3]))
        return false;
    // The square's west edge and south edge (longitude west positive).
    const double west = 180 - 20.0 * (g[0] - 'A') - 2.0 * (g[2] - '0');
    const double south = 10.0 * (g[1] - 'A') - 90 + (g[3] - '0');
    Settings& s = st.settings;
    s.centreLon = static_cast<float>(west - 1);
    s.centreLat = static_cast<float>(south + 0.5);
    st.maps.cursorLat = s.centreLat;
    st.maps.cursorLon = s.centreLon;
    if (s.range < 128) s.range = 64;
    if (s.range > 512) s.range = 512;
    redrawMap(st);
    drawGridSquares(st);
    return true;
}

}  // namespace

void findCommand(Station& st) {
    const std::string answer = askLine(st, "Enter CALLSIGN or [GridSquare");
    if (answer.empty()) return;
    if (answer[0] == '[') {
        if (!findGrid(st, answer)) notFound(st, answer);
        return;
    }
    const FindResult r = findByCall(st, answer);
    if (r.entry < 0 && r.line < 0) {
        notFound(st, answer);
        return;
    }
    if (st.exec.currentPage != page::kMap) {
        showOnPage(st, r);
    } else if (r.entry >= 0) {
        centreMapOnEntry(st, r.entry);
    } else {
        showHeardOnly(st, r.line);
    }
}

}  // namespace zelt
