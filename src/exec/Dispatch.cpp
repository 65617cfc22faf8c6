// The command dispatcher: the order in which a key is tested, the early keys,
// the main command table, the page keys and the extended-key table.
#include "exec/Dispatch.h"

#include <algorithm>
#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/Telemetry.h"
#include "exec/AllPage.h"
#include "exec/Config.h"
#include "exec/DemoScript.h"
#include "exec/ErrorTrap.h"
#include "exec/HookedDisplay.h"
#include "exec/Hooking.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "exec/TextViewer.h"
#include "exec/ViewPage.h"
#include "instruments/GpsCommands.h"
#include "instruments/GpsInput.h"
#include "instruments/WeatherCommands.h"
#include "maps/Cursor.h"
#include "maps/MapList.h"
#include "maps/MapMenu.h"
#include "maps/MapRender.h"
#include "maps/Overlays.h"
#include "maps/StationPlot.h"
#include "msgs/MessageCommands.h"
#include "msgs/Radiograms.h"
#include "platform/Display.h"
#include "platform/DosKeys.h"
#include "stations/ListPages.h"
#include "stations/StationTable.h"
#include "xmit/Objects.h"
#include "xmit/TncLink.h"
#include "xmit/XmtCommand.h"

namespace zelt {

namespace {

constexpr char kCtrlN = 14;
constexpr char kTab = 9;
constexpr char kEsc = 27;

constexpr int kListStep = 16;        // lines of one list page
constexpr float kTrackedRangeCap = 32;

bool onMap(const Station& st) { return st.exec.currentPage == page::kMap; }

bool isListPage(const std::string& page) {
    return page.starts_with(page::kPositions) || page.starts_with(page::kListPrefix);
}

// The page keys of the ALL page and the DX messages page: the first index
// moves by a page (Home keeps it); returns the key that shows the page again,
// or empty for any other page. The digipeaters page pages as the L-list
// pages do (listPageKey).
std::string allPagesKey(Station& st, unsigned char scan) {
    const int step = scan == doskey::kPgUp ? -kListStep : scan == doskey::kPgDn ? kListStep : 0;
    AllPageState& a = st.allPage;
    const std::string& page = st.exec.currentPage;
    if (page == page::kAll) {
        a.first += step;
        return "A";
    }
    if (page == page::kDxMessages) {
        a.digiFirst += step;
        return "D";
    }
    return {};
}

// The map cursor goes to the entry's position when it has one.
void cursorToEntry(Station& st, int index) {
    if (index < 0 || index > st.tables.plistCount || index >= kPListRecords) return;
    const EntryPosition pos = entryPosition(st.tables.plist[static_cast<size_t>(index)]);
    if (pos.lat == 0 && pos.lon == 0) return;
    st.maps.cursorLat = pos.lat;
    st.maps.cursorLon = pos.lon;
}

// F10: dozing shows the latest page, which leaves the doze; otherwise the
// display goes to the plain text mode.
void dozeKey(Station& st) {
    if (st.exec.dozing) {
        showLatestPage(st);
        // Without a latest page that clears the screen the doze would never
        // end: the map is shown instead.
        if (st.exec.dozing) showMapPage(st);
        return;
    }
    st.platform.display.enterTextMode();
    st.exec.dozing = true;
    markMapChanged(st);
}

// F7: 25 rows or the screen rows setting (only when that setting is 43).
void rowsKey(Station& st) {
    if (st.settings.screenRows != 43) return;
    ExecState& e = st.exec;
    e.textRows = e.textRows == 25 ? 43 : 25;
    e.rowHeight = static_cast<int>((e.textRows == 25 ? 14 : 8) * e.yAspect);
    setTextRows(st);
    markMapChanged(st);
    drawStatusBar(st);
}

// Ctrl-N: the NETCON cycle mode.
void netconKey(Station& st) {
    ExecState& e = st.exec;
    if (e.sw.netcon) {
        e.sw.netcon = false;
        showRow2Status(st, "", 0);
        return;
    }
    e.sw.netcon = true;
    double period = e.netconPeriod;
    askLine(st, "Enter cycle period", period);
    e.netconPeriod = static_cast<float>(period);
}

// ENTER, routed by page; afterwards the current station goes to the NMEA output.
void enterKey(Station& st) {
    const std::string& page = st.exec.currentPage;
    if (page == page::kMap)
        hookAtCursor(st);
    else if (page == page::kPositions)
        positsCommands(st);
    else if (page.starts_with(page::kListPrefix))
        lListCommands(st);
    if (st.tables.current >= 0) GpsOut(st, st.tables.current);
}

// "D": a hooked station other than the own entry is killed; otherwise the
// digipeaters page (the DX messages page in the DX-cluster mode).
void deleteOrDigiPage(Station& st) {
    const int sel = st.exec.selectedStation;
    if (sel > 0 && sel <= st.tables.plistCount) {
        removeStation(st, sel);
        st.exec.selectedStation = -1;
        redrawMap(st);
        return;
    }
    showDigiPage(st);
}

// "U": the path help, then a new digipeater path.
void pathHelpKey(Station& st) {
    st.exec.currentPage = page::kPaths;
    viewTextFile(st, "UNPROTO.sys", kViewSystem);
    editUnprotoPath(st);
}

// "M": the MAPS menu and the action it returns.
void mapsKey(Station& st) {
    std::string zoomKey;
    const int action = mapsMenu(st, zoomKey);
    if (action == kMapZoomKey || action == kMapGoHome) {
        if (!zoomKey.empty()) dispatchKey(st, zoomKey);
        if (action == kMapGoHome) goHomeNotice(st);
        return;
    }
    performMapAction(st, action);
}

// "C": the CONTROLS menu and its after-actions.
void controlsKey(Station& st) {
    std::string final;
    controlsMenu(st, final);
    if ((final == "D" || final == "F") && onMap(st)) replotStations(st);
    if (final == "P") showPositsPage(st);
}

// Alt-S: the SETUP menu; the error code is cleared so that a save asked for
// is not refused for an error of an earlier step.
void setupKey(Station& st) {
    const std::string answer = setupMenu(st);
    st.trap.code = 0;
    if (answer == "SAVE") saveConfig(st);
}

namespace {

// The keys taken before the command table: the script commands, ENTER, the
// ALL and bulletin pages and CONTROLS. True when the key was one of them.
bool earlyKey(Station& st, std::string& key) {
    switch (key[0]) {
        case 'Z':
        case '[':
        case ']': scriptCommand(st, key); return true;
        case '\r': enterKey(st); return true;
        case 'A': showAllPage(st, true); return true;
        case 'B': BulletinPage(st); return true;
        case 'C': controlsKey(st); return true;
        default: return false;
    }
}

// The command table of the single-character keys.
void commandKey(Station& st, char k) {
    ExecState& e = st.exec;
    switch (k) {
        case 'D': deleteOrDigiPage(st); return;
        case 'E': MsgErase(st); return;
        case 'F': fileMenu(st); return;
        case 'G': goToTracked(st); return;
        case 'H': showHeardPage(st); return;
        case '?': helpMenu(st); return;
        case 'I':
            if (st.settings.lockMode == 0) inputsMenu(st);
            return;
        case 'J': justMenu(st); return;
        case 'K':
            if (st.settings.lockMode == 0 && (e.currentPage == page::kMessages || e.graphicsMode == 2))
                deleteFirstIncoming(st);
            MsgPage(st);
            return;
        case 'L': showLatestPage(st); return;
        case 'M': mapsKey(st); return;
        case 'N':
            if (e.currentPage == page::kBulletins || e.currentPage == page::kMessages)
                showNtsTraffic(st);
            else
                nextWeatherStation(st);
            return;
        case 'O': operationsMenu(st); return;
        case 'P': showPositsPage(st); return;
        case 'Q': quitCommand(st); return;
        case 'T': MailPage(st); return;
        case '#': showTelemetryPage(st); return;
        case ' ':
        case '=': showMapPage(st); return;
        case 'S': MsgCompose(st); return;
        case 'R': MsgPage(st); return;
        case 'U': pathHelpKey(st); return;
        case 'V': showViewPage(st, true); return;
        case 'W':
            if (WxMenu(st)) redrawMap(st);
            return;
        case 'X': XmtCommand(st); return;
        case 'Y':
            st.maps.perspectiveView = !st.maps.perspectiveView;
            redrawMap(st);
            return;
        case '+':
        case '>':
        case '.': browseStation(st, 1, k != '+'); return;
        case '-':
        case '<':
        case ',': browseStation(st, -1, k != '-'); return;
        case '4':
        case '6':
        case '8':
        case '2': cursorDigitKey(st, k); return;
        case kCtrlN: netconKey(st); return;
        case kTab:
            if (!e.dozing) drawStatusBar(st);
            return;
        case kEsc: cursorToCentre(st); return;
        default: return;  // any other key does nothing
    }
}

}  // namespace

void dispatchSingle(Station& st, std::string& key) {
    const char k = key[0];
    // A digit recalls its saved view, then goes on through the tables (the
    // cursor digits).
    if (k >= '0' && k <= '9') recallView(st, k - '0');
    if (!earlyKey(st, key)) commandKey(st, k);
}

void dispatchExtended(Station& st, std::string& key) {
    ExecState& e = st.exec;
    const auto scan = static_cast<unsigned char>(key[1]);

    // Every extended key is offered to the page keys first.
    pageKey(st, static_cast<char>(scan));

    switch (scan) {
        case doskey::kInsert:
            if (e.selectedStation >= 0) ObjMove(st, e.selectedStation);
            return;
        case doskey::kRight:
        case doskey::kLeft:
        case doskey::kUp:
        case doskey::kDown:
            if (isListPage(e.currentPage)) {
                // Up and Down move the list cursor; Left and Right do nothing.
                if (scan == doskey::kUp || scan == doskey::kDown) listCursorMove(st, scan == doskey::kUp ? -1 : 1);
            } else
                cursorArrowKey(st, static_cast<char>(scan));
            return;
        case doskey::kEnd:
            st.settings.centreLat = e.homeView.lat;
            st.settings.centreLon = e.homeView.lon;
            st.settings.range = e.homeView.range;
            redrawMap(st);
            return;
        case doskey::altScan('E'):
            if (e.currentPage == page::kBulletins) eraseBulletins(st);
            return;
        case doskey::altScan('N'): sendRadiogram(st); return;
        case doskey::altScan('T'): showTelemetryPage(st); return;
        case doskey::altScan('S'): setupKey(st); return;
        case doskey::kF1 + 0: helpMenu(st); return;
        case doskey::kF1 + 1: MsgCompose(st); return;
        case doskey::kF1 + 2: labelDetailSmaller(st); return;
        case doskey::kF1 + 3: labelDetailLarger(st); return;
        case doskey::kF1 + 5:
            e.sw.qrt = !e.sw.qrt;
            drawStatusRow2(st);
            return;
        case doskey::kF1 + 6: rowsKey(st); return;
        case doskey::kF1 + 7: setInstrumentRefreshTime(st, 0); return;
        case doskey::kF1 + 8: viewAllStations(st); return;
        case doskey::kF1 + 9: dozeKey(st); return;
        default: return;
    }
}

// After each key: whether the map shown from page 1 is current. It is when
// the key brought the map page up (drawn or shown as kept), or when it was
// current before and nothing during the key marked it changed (a view
// command of the script, the DX mode ...). A map that was already stale
// stays stale until the next return to the map redraws it.
void noteMapPage(Station& st, bool unchangedBefore, bool mapBefore) {
    ExecState& e = st.exec;
    const Display& d = st.platform.display;
    if (e.currentPage != page::kMap) return;
    const bool shownFromPageOne =
        e.secondPageAvailable && !e.dozing && d.activePage() == 1 && d.visiblePage() == 1;
    if (!shownFromPageOne)
        e.mapUnchanged = false;
    else if (!unchangedBefore)
        e.mapUnchanged = !mapBefore;
}

}  // namespace

void markMapChanged(Station& st) { st.exec.mapUnchanged = false; }

void showMapPage(Station& st) {
    ExecState& e = st.exec;
    Display& d = st.platform.display;
    e.justSelection = false;
    st.maps.labelDetailRange = st.settings.range;
    // The return to the map ends the border display, the PHG circles and the
    // DF signal plot, which the kept map does not show either way.
    if (st.maps.overlapMode || st.maps.overlapFill || st.plot.phgMode != 0) {
        st.maps.overlapMode = false;
        st.maps.overlapFill = false;
        markMapChanged(st);
    }
    setPhgMode(st, 0);
    if (endDfSignalPlot(st)) markMapChanged(st);
    if (e.dozing) {
        leaveDoze(st);
        markMapChanged(st);
    }
    // A switch of what the map shows, thrown on a text page, leaves the
    // kept map stale.
    if (mapShows(st) != st.maps.drawnShows) markMapChanged(st);
    if (e.secondPageAvailable && e.mapUnchanged && d.visiblePage() == 0) {
        d.setPages(1, 1);
        e.visiblePage = 1;
        e.currentPage = page::kMap;
        return;
    }
    redrawMap(st);
}

bool pageKey(Station& st, char scanChar) {
    const auto scan = static_cast<unsigned char>(scanChar);
    double factor = 1;
    if (!zoomKeyFactor(static_cast<char>(scan), factor)) return false;
    ExecState& e = st.exec;

    std::string last = listPageKey(st, static_cast<char>(scan));
    if (last.empty()) last = allPagesKey(st, scan);
    if (last.empty()) {
        // The map and the other pages: the page keys zoom the map (on the map
        // page) and re-centre it on the cursor.
        if (onMap(st) && !(scan == doskey::kHome && takeOfferedListView(st))) {
            st.settings.range = static_cast<float>(st.settings.range * factor);
            st.maps.labelDetailRange *= factor;
        }
        last = doskey::extended(scan);
    }
    e.lastKey = last;
    showPageForKey(st, last);
    return true;
}

void showPageForKey(Station& st, const std::string& key) {
    if (key == "L") {
        showLatestPage(st);
    } else if (key == "D") {
        showDigiPage(st);
    } else if (key == "H") {
        showHeardPage(st);
    } else if (key == "P") {
        showPositsPage(st);
    } else if (key == "A") {
        showAllPage(st, true);
    } else if (key == "C") {
        cursorToEntry(st, st.tables.current);
        recentre(st);
    } else {
        recentre(st);
    }
}

void goToTracked(Station& st) {
    StationTables& t = st.tables;
    int found = 0;
    for (int i = 0; i <= t.plistCount && i < kPListCapacity; ++i)
        if (colChar(t.plist[static_cast<size_t>(i)], 10) == 'T') found = i;
    t.current = found;
    if (!onMap(st)) {
        st.exec.lastKey = " ";
        if (st.settings.range > kTrackedRangeCap) st.settings.range = kTrackedRangeCap;
    }
    const EntryPosition pos = entryPosition(t.plist[static_cast<size_t>(found)]);
    if (pos.lat != 0 || pos.lon != 0) {
        st.settings.centreLat = static_cast<float>(pos.lat);
        st.settings.centreLon = static_cast<float>(pos.lon);
    }
    redrawMap(st);
}

void viewAllStations(Station& st) {
    const StationTables& t = st.tables;
    bool any = false;
    double north = 0, south = 0, west = 0, east = 0;
    for (int i = 0; i <= t.plistCount && i < kPListCapacity; ++i) {
        const EntryPosition p = entryPosition(t.plist[static_cast<size_t>(i)]);
        if (p.lat == 0 && p.lon == 0) continue;
        if (!any) {
            north = south = p.lat;
            west = east = p.lon;
            any = true;
        }
        north = std::max(north, p.lat);
        south = std::min(south, p.lat);
        west = std::max(west, p.lon);
        east = std::min(east, p.lon);
    }
    if (any) {
        const double lat = (north + south) / 2;
        st.settings.centreLat = static_cast<float>(lat);
        st.settings.centreLon = static_cast<float>((west + east) / 2);
        // The range that brings the farthest station inside the screen with a
        // margin: the top edge lies 1.05 x range nautical miles from the
        // centre, the side edges 320 pixels at 10000 / range pixels a degree
        // corrected by the aspect of the longitude.
        const double cosLat = std::max(0.05, std::cos(lat / 57.296));
        const double byLat = (north - south) / 2 * 60 / 1.05;
        const double byLon = (west - east) / 2 * 10000 * 1.3714286 * cosLat / 320;
        const double needed = std::max(byLat, byLon) * 1.15;
        double range = 0.125;
        while (range < needed && range < 8192) range *= 2;
        if (needed > 0) st.settings.range = static_cast<float>(range);
        st.maps.cursorLat = st.settings.centreLat;
        st.maps.cursorLon = st.settings.centreLon;
    }
    if (!st.exec.dozing) redrawMap(st);
}

void nextWeatherStation(Station& st) {
    ExecState& e = st.exec;
    const StationTables& t = st.tables;
    for (int i = std::max(0, e.weatherSearchNext); i <= t.plistCount && i < kPListCapacity; ++i) {
        const char sym = colChar(t.plist[static_cast<size_t>(i)], 37);
        if (sym != '_' && sym != 'W') continue;
        e.weatherSearchNext = i + 1;
        WxShow(st, i);
        e.selectedStation = -1;
        showHooked(st, i);
        return;
    }
    showTop(st, "", 0);
    e.weatherSearchNext = 0;
}

void dispatchKey(Station& st, std::string& key) {
    if (key.empty()) return;
    const bool unchangedBefore = st.exec.mapUnchanged;
    const bool mapBefore = onMap(st);
    if (key.size() >= 2 && key[0] == '\0')
        dispatchExtended(st, key);
    else
        dispatchSingle(st, key);
    noteMapPage(st, unchangedBefore, mapBefore);
}

}  // namespace zelt
