// The MAPS menu and its submenus.
#include "maps/MapMenu.h"

#include <algorithm>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "maps/Cursor.h"
#include "maps/Grids.h"
#include "maps/MapList.h"
#include "maps/MapRender.h"
#include "maps/Overlays.h"
#include "maps/StationPlot.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/DosKeys.h"
#include "platform/Platform.h"

namespace zelt {

namespace {

// A directory listing on a cleared screen, five names to a row from row 5.
void listDirectory(Station& st, const std::string& title, const std::string& pattern) {
    Display& d = st.platform.display;
    clearScreen(st);
    st.exec.currentPage = page::kOther;
    if (!title.empty()) {
        d.locate(2, 1);
        d.print(title);
    }
    const std::vector<std::string> names = st.platform.files.list(pattern);
    int row = 5;
    int column = 0;
    // The three bottom rows stay free, and names that do not fit above them are not listed. With
    // 25 text rows the listing ends at row 22, which gives 18 rows of five, or 90 names.
    const int lastRow = st.exec.textRows - 3;
    for (const std::string& name : names) {
        if (row > lastRow) break;
        // Columns start at 1, 17, 33, 49 and 65; a name cut to 15 characters leaves at least one
        // blank before the next.
        d.locate(row, 1 + column * 16);
        d.print(left(name, 15));
        if (++column == 5) {
            column = 0;
            ++row;
        }
    }
}

}  // namespace

// Only D, U, H and G write zoomKey; every other answer leaves it as the caller passed it. A
// submenu's action is handed on unchanged, so the caller handles one set of actions for the whole
// menu tree.
int mapsMenu(Station& st, std::string& zoomKey) {
    const MapState& m = st.maps;
    // The lock takes precedence, so the name at the top right is that of the map a redraw would
    // draw from.
    const int slot = m.lockedSlot != -1 ? m.lockedSlot : m.currentSlot;
    showTopRight(st, rtrim(m.slots[static_cast<size_t>(std::clamp(slot, 0, kMapSlots - 1))].slotName),
                 15);
    const std::string k =
        askKey(st, "MAPS:  Configuration>, Features>, Lock, Overlays>, Plots>, Show>, Up/Dn/Home");
    if (k.empty()) return kMapNothing;
    switch (k[0]) {
        case 'D': zoomKey = doskey::extended(doskey::kPgDn); return kMapZoomKey;
        case 'U': zoomKey = doskey::extended(doskey::kPgUp); return kMapZoomKey;
        case 'H': zoomKey = doskey::extended(doskey::kHome); return kMapZoomKey;
        // G is accepted though the prompt does not list it. It hands back the same Home key as H,
        // but with its own action so that the caller can tell when the MAPS-GO notice is due.
        case 'G':
            zoomKey = doskey::extended(doskey::kHome);
            return kMapGoHome;
        case 'F': return featuresMenu(st);
        // No redraw is requested because toggleMapLock draws or erases the frame itself.
        case 'L': toggleMapLock(st); return kMapNothing;
        case 'C': return mapConfigMenu(st);
        case 'O': overlayFiles(st); return kMapNothing;
        case 'S': return showMenu(st);
        case 'P': return plotsMenu(st);
        default: return kMapNothing;
    }
}

int featuresMenu(Station& st) {
    MapState& m = st.maps;
    const std::string k =
        askKey(st, "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water");
    if (k.empty()) return kMapNothing;
    switch (k[0]) {
        case 'B': m.showBorders = !m.showBorders; return kMapRedraw;
        case 'D': m.dimColours = !m.dimColours; return kMapRedraw;
        case 'R': m.showRoads = !m.showRoads; return kMapRedraw;
        case 'W': m.showWater = !m.showWater; return kMapRedraw;
        case '*': m.railroadsBright = !m.railroadsBright; return kMapRedraw;
        // Switching on only adds to the picture, so the stations can be plotted over the present
        // map. Switching off must remove what is already there, which takes a full redraw.
        // Headings follow the same rule.
        case 'C':
            m.showCalls = !m.showCalls;
            return m.showCalls ? kMapStations : kMapRedraw;
        case 'H':
            m.showHeadings = !m.showHeadings;
            return m.showHeadings ? kMapStations : kMapRedraw;
        case 'L': {
            double value = m.labelColour;
            const std::string answer = askLine(st, "Enter Color (0-7)", value);
            // Colour 0 is allowed and means no labels: PlotLabels returns at once on it. An empty
            // or out-of-range answer keeps the old colour.
            if (!answer.empty() && value >= 0 && value <= 7)
                m.labelColour = static_cast<int>(basicInt(value));
            return kMapLabels;
        }
        // The map lines switch decides the direction for the whole group. Switching on resets the
        // label colour to the default and not to the colour used before, so labels in colour 4
        // come back in colour 1. Switching off leaves borders, calls, headings and dimming as they
        // are.
        case 'A':
            m.showMapLines = !m.showMapLines;
            if (m.showMapLines) {
                m.showRoads = m.showWater = m.showBorders = true;
                m.showCalls = m.showHeadings = true;
                m.labelColour = kDefaultLabelColour;
                m.dimColours = false;
            } else {
                m.showRoads = m.showWater = false;
                m.labelColour = 0;
            }
            return kMapRedraw;
        default: return kMapNothing;
    }
}

int mapConfigMenu(Station& st) {
    const std::string k = askKey(
        st, "MAP-CONFIG: Background, ChangeMplist, Distros, ListMplists, OffsetDatum, Save");
    if (k.empty()) return kMapNothing;
    switch (k[0]) {
        case 'B':
            // applyTextColours ignores the white background in graphics mode 2, so the toggle is
            // refused there.
            if (st.exec.graphicsMode == 2) return kMapNothing;
            toggleBackground(st);
            return kMapRedraw;
        case 'C': return changeMapList(st) ? kMapNewList : kMapRedraw;
        // The listing replaces the page and marks it as kOther; returning kMapNothing leaves it on
        // the screen, where a redraw would wipe it out.
        case 'D': listDirectory(st, "MAP DISTRO's LOADED:", "MAPS\\*.TXT"); return kMapNothing;
        case 'L': listDirectory(st, "", "MAPLISTS\\*.*"); return kMapNothing;
        case 'O': editMapOffsets(st); return kMapRedraw;
        case 'S': return kMapSaveView;
        default: return kMapNothing;
    }
}

int showMenu(Station& st) {
    MapState& m = st.maps;
    const std::string k = askKey(st, "SHOW:  Alternate(Map under this one), Callsigns, MapOverlaps");
    if (k.empty()) return kMapNothing;
    switch (k[0]) {
        case 'A':
            // The filter banner of the station lists is left off this drawing.
            st.exec.justSelection = false;
            // Any value but 0 stops PltLines from clearing the page, and only 1 suppresses the
            // lines, so 99 draws the second map over the first.
            m.noClearMode = 99;
            // The two entries trade places, so choosing Alternate again brings back the first one,
            // unless chooseMap has picked another in between.
            std::swap(m.chosenEntry, m.alternateEntry);
            return kMapAlternate;
        case 'C': showDxCalls(st); return kMapNothing;
        case 'M':
            m.overlapMode = true;
            m.overlapFill = true;
            return kMapBorders;
        default: return kMapNothing;
    }
}

int plotsMenu(Station& st) {
    MapState& m = st.maps;
    const std::string k =
        askKey(st, "PLOTS:  Borders, CAPgrids, DF>, Grid-sq, PwrHtGn, RngRngs, Traffic");
    if (k.empty()) return kMapNothing;
    switch (k[0]) {
        case 'B':
            m.overlapMode = true;
            m.overlapFill = false;
            // This sets which boxes MapBrdrs draws. At range 64 the value is 32: areas above 32
            // are boxed, in colour up to 64 and in colour 0 beyond that.
            m.labelDetailRange = st.settings.range / 2.0;
            return kMapBorders;
        case 'C': drawCapGrids(st); return kMapNothing;
        case 'G': drawGridSquares(st); return kMapNothing;
        case 'R': drawRangeRings(st); return kMapNothing;
        case 'P':
            // The next PltLines then neither clears the page nor draws lines, and sets the mode
            // back to 0, so this holds for one redraw.
            m.noClearMode = 1;
            setPhgMode(st, -1);
            return kMapRedraw;
        case 'D': {
            const std::string c = askKey(st, "DF PLOTS:   Omni, Heard, Notheard");
            if (c.empty() || c[0] == 'F') return kMapNothing;
            // Any key other than H or N counts as Omni, except F, which leaves the menu above with
            // the old choice intact.
            m.dfPlotChoice = c[0] == 'H' ? 1 : c[0] == 'N' ? 0 : -1;
            m.dfPlotActive = true;
            return kMapRedraw;
        }
        case 'T': trafficPlot(st); return kMapNothing;
        default: return kMapNothing;
    }
}

void goHomeNotice(Station& st) {
    showTop(st, "MAPS-GO changed to MAPS-HOME", 14);
    st.platform.speaker.beep();
}

void performMapAction(Station& st, int action) {
    switch (action) {
        case kMapRedraw: redrawMap(st); break;
        case kMapStations: replotStations(st); break;
        case kMapLabels: replotLabels(st); break;
        // The border display needs no drawing call of its own: the menu has already set
        // overlapMode, and the redraw branches on it.
        case kMapBorders: redrawMap(st); break;
        case kMapAlternate: drawAlternateMap(st); break;
        case kMapSaveView: saveViewPrompt(st); break;
        case kMapReloadList:
            // The list must be loaded first, because the redraw chooses its map from the entries.
            loadMapList(st);
            redrawMap(st);
            break;
        // The redraw also sets listViewOffered to false, so an offer made before it would be lost.
        case kMapNewList:
            // The redraw puts the cursor at the centre and clears the bottom
            // row: the list's view is offered after it.
            redrawMap(st);
            offerListView(st);
            break;
        default: break;
    }
}

}  // namespace zelt
