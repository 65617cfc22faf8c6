// The hooked-station display.
#include "exec/HookedDisplay.h"

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "maps/Cursor.h"
#include "maps/MapRender.h"
#include "platform/Display.h"
#include "stations/ListPages.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr double kHookRadius = 20;
constexpr double kDividerX = 428;   // between the path and the heard counts
constexpr int kHookedColour = 14;
constexpr int kCursorColour = 10;
constexpr int kWeatherColour = 9;
constexpr const char* kHookedCommands =
    " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send ";

bool isWeatherSymbol(const std::string& entry) {
    const char code = colChar(entry, 37);
    return code == '_' || code == 'W';
}

// The map cursor goes onto the entry, or to the map centre when the entry
// has no position.
void cursorOntoEntry(Station& st, const std::string& entry) {
    const EntryPosition pos = entryPosition(entry);
    if (pos.lat != 0 || pos.lon != 0) {
        st.maps.cursorLat = pos.lat;
        st.maps.cursorLon = pos.lon;
    } else {
        st.maps.cursorLat = st.settings.centreLat;
        st.maps.cursorLon = st.settings.centreLon;
    }
    setCursor(st);
}

// The previous hook circle is erased and a new one drawn around the cursor,
// on the page that holds the map. A circle drawn before the last full
// redraw of the map went with it and is not erased over the new map.
void drawHookCircle(Station& st, int colour) {
    HookState& h = st.hook;
    MapPageDrawing onMap(st);
    Display& d = st.platform.display;
    if (h.circleDrawn && h.circleRedraw == st.maps.lastRedrawTime)
        d.circle(h.circleX, h.circleY, kHookRadius, 0);
    h.circleX = st.maps.cursorX;
    h.circleY = st.maps.cursorY;
    h.circleRedraw = st.maps.lastRedrawTime;
    h.circleDrawn = true;
    d.circle(h.circleX, h.circleY, kHookRadius, colour);
}

// The beacon row: the latest information field of the L-list line.
void beaconRow(Station& st, int l) {
    const int row = st.exec.geo.rows - 1;
    if (l >= 0 && l < kLListLines)
        printAt(st, row, 1, " Bcn:" + fit(fromCol(st.tables.llist[l], 18), 74));
    else
        printAt(st, row, 1, std::string(80, ' '));
}

// The path from its first ">" and the heard-direct mark before the name; the
// own station and the DX-cluster mode show no path.
void pathField(Station& st, int l) {
    const int row = st.exec.geo.rows - 3;
    if (l < 0) return;
    if (l == 0 || on(st.settings.dxMode) || l >= kLListLines) {
        printAt(st, row, 18, std::string(36, ' '));
        return;
    }
    const std::string& path = st.tables.pathLines[l];
    const int k = instr(path, ">");
    printAt(st, row, 18, k > 0 ? fit(fromCol(path, k), 36) : std::string(36, ' '));
    printAt(st, row, 8, std::string(1, colChar(path, 1)));
}

void heardField(Station& st, int l) {
    const int row = st.exec.geo.rows - 3;
    if (l > 0 && l < kHeardRecords)
        printAt(st, row, 54, " Heard: " + heardText(st, l, 6));
    else
        printAt(st, row, 54, std::string(26, ' '));
}

}  // namespace

void showHookedRows(Station& st, int colour) {
    const double h = st.exec.geo.h;
    const int rows = st.exec.geo.rows;
    const int l = st.tables.currentL;
    Display& d = st.platform.display;
    d.setForeground(colour);
    beaconRow(st, l);
    pathField(st, l);
    frameArea(st, 0, h * (rows - 3), 639, h * (rows - 1) - 1, colour);
    heardField(st, l);
    frameArea(st, 0, h * (rows - 4), 639, h * (rows - 3), colour);
    d.line(kDividerX, h * (rows - 4), kDividerX, h * (rows - 3), colour);
    d.setForeground(st.exec.textFg);
}

void showHooked(Station& st, int n) {
    StationTables& t = st.tables;
    if (n < 0 || n > t.plistCount || n >= kPListCapacity) return;
    const std::string entry = fit(t.plist[static_cast<std::size_t>(n)], kRecordWidth);
    const bool hooked = n == st.exec.selectedStation;
    const int rows = st.exec.geo.rows;
    Display& d = st.platform.display;

    if (st.exec.dozing) {
        // Nothing is drawn while the display dozes.
        findInLList(st, cols(entry, 1, 9));
        return;
    }
    cursorOntoEntry(st, entry);
    int colour = hooked ? kHookedColour : kCursorColour;
    if (isWeatherSymbol(entry)) colour = kWeatherColour;
    drawHookCircle(st, colour);

    d.setForeground(colour);
    printAt(st, rows - 3, 1, hooked ? " Hooked " : " Cursr@ ");
    d.print(cols(entry, 1, 9) + std::string(36, ' '));
    printAt(st, rows - 2, 1, " Pos:" + fit(fromCol(entry, 11), 75));
    d.setForeground(st.exec.textFg);

    findInLList(st, cols(entry, 1, 9));
    showHookedRows(st, colour);

    if (hooked)
        showBottom(st, kHookedCommands, kHookedColour);
    else
        showBottom(st, "", 0);
}

}  // namespace zelt
