// The map page: full redraw, map lines, labels, borders display, frame texts.
#include "maps/MapRender.h"

#include <algorithm>
#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Hooking.h"
#include "exec/Screen.h"
#include "maps/Cursor.h"
#include "maps/MapFile.h"
#include "maps/MapList.h"
#include "maps/Overlays.h"
#include "maps/Projection.h"
#include "maps/StationPlot.h"
#include "maps/Symbols.h"
#include "platform/Display.h"
#include "platform/Platform.h"
#include "stations/ListPages.h"

namespace zelt {

namespace {

double rowHeight(const Station& st) { return st.exec.rowHeight; }
int textRows(const Station& st) { return st.exec.textRows; }

// All drawing takes its slot from here, so lines, labels and top-right name agree on the map. A
// locked slot overrides the current one, and the clamp keeps the index within the slots array.
int activeSlot(const Station& st) {
    const int s = st.maps.lockedSlot != -1 ? st.maps.lockedSlot : st.maps.currentSlot;
    return std::clamp(s, 0, kMapSlots - 1);
}

void restoreTextColour(Station& st) {
    st.platform.display.setColour(st.exec.textFg, st.exec.textBg);
}

// The colour of a "$" or "#" label's colour digit.
int labelDigitColour(char c) {
    // Letters continue the digits in hexadecimal fashion: '9' gives 9, 'A' gives 10 and 'F' gives
    // 15. Anything else, including '0' and a blank, gives 7.
    if (c >= 'A' && c <= 'F') return 10 + (c - 'A');
    if (c >= '1' && c <= '9') return c - '0';
    return 7;
}

// "###,###": a whole number with thousands separators, right-aligned in 7.
std::string thousands(double v) {
    const long n = roundHalfEven(v);
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    const int len = static_cast<int>(digits.size());
    for (int i = 0; i < len; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 128000 has six
        // digits, so it falls before index 3 and gives "128,000". The test i > 0 prevents a
        // leading comma.
        if (i > 0 && (len - i) % 3 == 0) out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    if (n < 0) out = "-" + out;
    return padLeft(out, 7);
}

int nearestRow(double v) { return static_cast<int>(roundHalfEven(v)); }

// Where the points of a map slot land on the page.
struct SlotPlacement {
    double scale = 1;
    // Pixels per map unit; a point lands at its unit count times the factor, plus the origin
    // pixel.
    double xFactor = 0, yFactor = 0;
    double x0 = 0, y0 = 0;  // the slot's origin pixel
    bool perspective = false;
};

SlotPlacement slotPlacement(Station& st, const MapSlot& slot) {
    const MapState& m = st.maps;
    SlotPlacement p;
    // A slot without a scale counts as scale 1, which keeps the divisions here and the range test
    // in PltLines from dividing by zero.
    p.scale = slot.scale != 0 ? slot.scale : 1;
    p.yFactor = m.pixelsPerDegree / p.scale;
    p.xFactor = p.yFactor * m.xAspect;
    // The origin is projected without the far-point sentinels: a map whose
    // origin lies far from the view still has its lines on the screen.
    p.x0 = xPixel(st, slot.originLon + double(st.settings.mapOffsetLeftYards) / 120000);
    // The offsets are in yards, at 120000 to a degree, so 600 yards shift the origin by 0.005
    // degree. Longitude is west-positive, which is why the left offset is added just like the
    // upward one.
    p.y0 = yPixel(st, slot.originLat + double(st.settings.mapOffsetUpYards) / 120000);
    p.perspective = m.perspectiveView;
    return p;
}

void pointPixel(Station& st, const MapSlot& slot, const SlotPlacement& place, int i, double& px,
                double& py) {
    px = slot.x[static_cast<size_t>(i)] * place.xFactor + place.x0;
    py = slot.y[static_cast<size_t>(i)] * place.yFactor + place.y0;
    // The perspective works on finished page pixels, so it has to follow the scaling and the shift
    // to the origin.
    if (place.perspective) perspectiveTransform(st, px, py);
}

// The pen of one line segment: its colour, whether the feature is shown,
// and the dashes of railroads.
struct MapPen {
    // The pen starts up, so points that come before the first segment header are not drawn.
    bool down = false;
    int colour = 15;
    bool styled = false;
    uint16_t style = 0xFFFF;
};

// A segment header's attribute is its colour; roads (4, 7, 12), water (3)
// and borders (6) follow their feature switches, bright colours dim with the
// map.
MapPen segmentPen(const MapState& m, int attribute) {
    MapPen pen;
    pen.colour = attribute;
    pen.down = true;
    if ((attribute == 4 || attribute == 7 || attribute == 12) && !m.showRoads) pen.down = false;
    if (attribute == 3 && !m.showWater) pen.down = false;
    if (attribute == 6 && !m.showBorders) pen.down = false;
    // Dimming takes 8 off a bright colour, so 12 becomes 4. The feature tests above use the
    // attribute and not the pen colour, and a railroad's 8 is not above 8 and stays as it is.
    if (attribute > 8 && (m.dimColours || m.overlapMode)) pen.colour = attribute - 8;
    return pen;
}

// Railroads (colour 8) are dashed, and light grey when made bright.
void railroadDashes(const MapState& m, MapPen& pen) {
    if (pen.colour != 8) return;
    // The dashes are set before the colour changes, since colour 8 is what identifies a railroad
    // here. A brightened railroad is colour 7 but keeps its dashes, which sets it apart from a
    // road of colour 7.
    pen.styled = true;
    pen.style = 0x00FF;
    if (m.railroadsBright) pen.colour = 7;
}

// The lines of the slot: a point with x 0 heads a segment (its y the
// attribute), the points after it join. A key pressed stops the drawing at a
// segment and waits for the main loop.
void drawSlotLines(Station& st, const MapSlot& slot, const SlotPlacement& place) {
    MapState& m = st.maps;
    Display& d = st.platform.display;
    st.trap.location = "in PltLines";
    MapPen pen;
    // Records count from 1 and the arrays have one element more than the maximum, so index n is
    // valid. The cap protects the arrays from a larger pointCount.
    const int n = std::min(slot.pointCount, kMapPointsMax);
    double px, py;
    for (int i = 1; i <= n; ++i) {
        if (slot.x[static_cast<size_t>(i)] != 0) {
            pointPixel(st, slot, place, i, px, py);
            if (!pen.down) continue;
            if (pen.styled)
                d.lineTo(px, py, pen.colour, LineForm::Line, pen.style);
            else
                d.lineTo(px, py, pen.colour);
            continue;
        }
        pen = segmentPen(m, slot.y[static_cast<size_t>(i)]);
        // The first vertex is a dot, also with the pen up.
        if (i < n && slot.x[static_cast<size_t>(i + 1)] != 0) {
            // The first vertex is consumed here, so the loop goes on with the second. lineTo is
            // given only an end point, hence the dot comes first. A header with y 3 followed by
            // (10,20) and (12,25) yields one dot and one line.
            ++i;
            pointPixel(st, slot, place, i, px, py);
            d.pset(px, py, pen.colour);
        }
        railroadDashes(m, pen);
        // The keyboard is read once per segment, so a long polyline is finished before a key takes
        // effect. The key is stored in pendingKey because reading it has taken it from the
        // keyboard, and keyDuringLines makes the redraw skip the stations.
        const std::string key = st.platform.keyboard.readKey();
        if (!key.empty()) {
            st.exec.pendingKey = key;
            m.keyDuringLines = true;
            break;
        }
    }
}

// The range label, and the cursor and the mouse at the map centre.
void rangeAndCentre(Station& st) {
    MapState& m = st.maps;
    drawRangeLabel(st);
    m.cursorLat = st.settings.centreLat;
    m.cursorLon = st.settings.centreLon;
    setCursor(st);
    st.platform.mouse.setPosition(320, static_cast<int>(st.exec.yCentre));
}

// The two note lines of the border display, boxed in yellow.
void borderDisplayNote(Station& st) {
    Display& d = st.platform.display;
    const double h = rowHeight(st);
    const int rows = textRows(st);
    d.locate(rows - 1, 1);
    // mid counts from 1, so the name is taken from its ninth character on, after the eight
    // characters of "MAPLIST." that the text already has. The range shown is the one MapBrdrs has
    // just limited, as the borders are drawn before this note.
    d.print(" Showing BORDERS of all MAPS in  MAPLIST." + mid(st.settings.mapListName, 9) +
            "  file with ranges of about" + strNum(basicInt(st.maps.labelDetailRange)) + "mi.");
    d.locate(rows, 1);
    d.print(" Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.");
    d.line(0, h * (rows - 2), 639, h * rows - 1, 14, LineForm::Box);
}

// The redraw with or without choosing the map first (the alternate map keeps
// the entry it was given).
void redraw(Station& st, bool choose) {
    MapState& m = st.maps;
    st.exec.currentPage = page::kMap;
    m.listViewOffered = false;
    // The switches are recorded as this redraw finds them, so that a later comparison with
    // mapShows can tell whether the kept map is still current.
    m.drawnShows = mapShows(st);
    m.lastRedrawTime = st.platform.clock.seconds();
    computeCosCentreLat(st);
    // The choice must come before ensureMapLoaded, which would otherwise work with the previous
    // entry. A locked map is not chosen again.
    if (choose && m.lockedSlot == -1) chooseMap(st);
    ensureMapLoaded(st);
    applyRangeLimits(st);

    // Cleared before the lines, because drawSlotLines only ever sets it; a key from an earlier
    // redraw would otherwise suppress the stations.
    m.keyDuringLines = false;
    PltLines(st);

    // The perspective view ends here, without borders, labels or stations. The border display
    // leaves two steps further on, once its boxes are drawn.
    if (m.perspectiveView) return rangeAndCentre(st);

    drawAllBorders(st);
    if (m.overlapMode) return borderDisplayNote(st);

    PlotLabels(st);
    showMenuBar(st);

    if (m.dfPlotActive) dfSignalPlot(st, m.dfPlotChoice);
    // After a key press the stations are left out so that the main loop gets to the key sooner;
    // the labels and the menu bar are drawn all the same.
    if (!m.keyDuringLines) plotAllStations(st);
    if (st.exec.selectedStation >= 0) hookAtCursor(st);

    if (st.exec.justSelection) justBanner(st);
    rangeAndCentre(st);
}

}  // namespace

void applyTextColours(Station& st) {
    Display& d = st.platform.display;
    // Both backgrounds are colour 0, and only the palette entry behind it changes. Everything
    // drawn in colour 0 therefore follows the switch, including the strokes that erase the lock
    // frame. Graphics mode 2 takes the dark branch whatever the setting.
    if (st.maps.whiteBackground && st.exec.graphicsMode != 2) {
        st.exec.textFg = 8;
        st.exec.textBg = 0;
        d.setPalette(0, 63);  // the background shows bright white
    } else {
        st.exec.textFg = 15;
        st.exec.textBg = 0;
        d.setPalette(0, 0);
    }
    restoreTextColour(st);
}

MapPageDrawing::MapPageDrawing(Station& st) : st_(st) {
    Display& d = st.platform.display;
    // Nothing is switched when the map page is current or page 1 is already active. savedActive_
    // then stays -1, and a nested object neither switches twice nor restores the page too early.
    if (st.exec.secondPageAvailable && !st.exec.dozing && st.exec.currentPage != page::kMap &&
        d.activePage() != 1) {
        savedActive_ = d.activePage();
        d.setPages(1, d.visiblePage());
    }
}

MapPageDrawing::~MapPageDrawing() {
    if (savedActive_ < 0) return;
    Display& d = st_.platform.display;
    // The visible page is read again here, so a change of it during the object's life is kept;
    // only the active page goes back.
    d.setPages(savedActive_, d.visiblePage());
}

void toggleBackground(Station& st) {
    st.maps.whiteBackground = !st.maps.whiteBackground;
    applyTextColours(st);
}

void redrawMap(Station& st) { redraw(st, true); }

MapShows mapShows(const Station& st) {
    const MapState& m = st.maps;
    // The values are matched by position and must stay in the order of the members of MapShows.
    return MapShows{st.tables.justFilter, m.overlapMode,      m.overlapFill,
                    st.plot.phgMode,      st.exec.sw.fading, st.settings.deadReckoning};
}

void PltLines(Station& st) {
    MapState& m = st.maps;
    Display& d = st.platform.display;
    if (m.noClearMode == 0) {
        clearMapPage(st);
        if (m.whiteBackground) applyTextColours(st);
        // The clear has wiped the cursor glyph too, so its remembered pixel position no longer
        // applies.
        m.cursorX = 0;
        m.cursorY = 0;
    }
    MapSlot& slot = m.slots[static_cast<size_t>(activeSlot(st))];
    // Must precede slotPlacement, which computes its factors and origin from the projection
    // values.
    computeDerivedValues(st);
    const SlotPlacement place = slotPlacement(st, slot);
    showTopRight(st, rtrim(slot.slotName), 15);

    // The lines are left out when the range is small against the map's resolution: with scale 1000
    // below 0.5, with scale 100 below 5. At 60 nautical miles to a degree that is about 8 map
    // units.
    const bool skip = !m.showMapLines || st.settings.range < 500 / place.scale || m.noClearMode == 1;
    if (!skip) drawSlotLines(st, slot, place);

    // The mode counts for one drawing only; left standing, it would keep the next ordinary redraw
    // from clearing the page.
    m.noClearMode = 0;
    slot.useCount += 1;
    drawFrameTexts(st);
    if (m.lockedSlot != -1)
        d.line(1, 1, 639, rowHeight(st) * (textRows(st) - 1), 15, LineForm::Box);
}

void drawFrameTexts(Station& st) {
    const MapState& m = st.maps;
    Display& d = st.platform.display;
    const double h = rowHeight(st);
    const int rows = textRows(st);
    const double range = st.settings.range;

    d.locate(rows - 1, 40);
    if (st.settings.metric != 0)
        d.print(" <---" + left(strNum(single(range * 1.609)), 5) + " Kilometers ---> ");
    else
        d.print(" <---" + left(strNum(range), 5) + " Statute Mi ---> ");
    d.line(320, h * (rows - 2), 511, h * (rows - 1), 14, LineForm::Box);

    // The letters are the keys that switch these features in the FEATURES menu. Labels count as
    // off when their colour is 0. With everything on, the top line is left alone.
    std::string off;
    if (!m.showMapLines) off += "A ";
    if (!m.showBorders) off += "B ";
    if (!m.showCalls) off += "C ";
    if (!m.showHeadings) off += "H ";
    if (m.labelColour == 0) off += "L ";
    if (!m.showRoads) off += "R ";
    if (!m.showWater) off += "W ";
    if (!off.empty()) showTop(st, "Features OFF = " + off, 14);

    drawTrackMemory(st);
}

void drawTrackMemory(Station& st) {
    Display& d = st.platform.display;
    const double h = rowHeight(st);
    const int rows = textRows(st);
    d.locate(rows - 1, 65);
    // Half the count is the percentage, so 200 entries are a full buffer and 150 show as 75%.
    d.print(" Track Mem" + strNum(basicInt(st.tables.trackCount / 2.0)) + "% ");
    d.line(516, h * (rows - 2), 639, h * (rows - 1), 11, LineForm::Box);
}

void drawRangeLabel(Station& st) {
    const MapState& m = st.maps;
    Display& d = st.platform.display;
    const double h = rowHeight(st);
    const double ya = st.exec.yAspect;
    const double range = st.settings.range;

    if (m.perspectiveView) {
        d.locate(21, 74);
        d.print("   000");
        d.line(584, 14, 640, 340, 8, LineForm::BoxFill);
        d.locate(3, 74);
        d.print("ALT(ft)");
        d.locate(nearestRow(23 * 14 * ya / h), 75);
        d.print("F4-UP");
        d.locate(nearestRow(24 * 14 * ya / h), 75);
        d.print("F3-DN");
        for (int b = 0; b <= 4; ++b) {
            const double y = (294 - 56 * b) * ya;
            d.line(0, y, 639, y, 7);
            const double feet = b * m.labelDetailRange * 250;
            // Larger figures would not fit the seven characters of "###,###", so their line stays
            // without a number.
            if (feet < 999999) {
                d.locate(nearestRow((21 - 4 * b) * 14 * ya / h), 74);
                d.print(thousands(feet));
            }
        }
    }

    d.locate(1, 2);
    if (st.settings.metric != 0) {
        // Above 4 the result is a whole number, 8 giving 15; up to 4 the range is doubled and a
        // fraction is kept, 0.25 giving 0.5.
        const double km = range > 4 ? basicInt(range * 1.875) : single(range * 2);
        d.print("KiloM" + padLeft(numText(km), 4));
    } else {
        d.print("Nmile" + left(padLeft(numText(range), 4), 4));
    }
    d.line(0, 0, 82, 3 * h, 12, LineForm::Box);
}

void PlotLabels(Station& st) {
    MapState& m = st.maps;
    if (m.labelColour == 0) {
        st.trap.location = "PlotLabels>";
        return;
    }
    const MapSlot& slot = m.slots[static_cast<size_t>(activeSlot(st))];
    const double range = st.settings.range;
    // Dividing by labelDetailRange makes the later test depend on size alone: a label shows when
    // its size is at least labelDetailRange. With 8, a label of size 8 shows and one of size 4
    // does not. A labelDetailRange of 0 would divide by zero, so the range itself is used, which
    // shows sizes from 1 up.
    const double detail = m.labelDetailRange != 0 ? range / m.labelDetailRange : range;
    const double ya = st.exec.yAspect;
    const int n = std::min(slot.labelCount, kMapLabelsMax);
    for (int i = 1; i <= n; ++i) {
        const MapLabel& label = slot.labels[static_cast<size_t>(i)];
        double x = Xval(st, label.lon);
        double y = Yval(st, label.lat);
        double threshold = label.size * detail;
        std::string text = rtrim(label.text);
        if (m.perspectiveView) {
            perspectiveTransform(st, x, y);
            // In the perspective view, labels above 17 rows of 14 pixels are dropped.
            if (y < 238 * ya) continue;
        }
        int colour = m.labelColour;
        // An underscore in third place marks a special label: the three leading characters are cut
        // off, the colour is 6 whatever the setting, and the halved threshold demands twice the
        // usual size.
        if (text.size() >= 3 && text[2] == '_') {
            colour = 6;
            threshold /= 2;
            text = text.substr(3);
        }
        // A small tolerance keeps the exact case (size == labelDetailRange) shown.
        if (range > threshold * (1 + 1e-9)) continue;
        dolabels(st, x, y, text, 0, colour);
    }
    st.trap.location = "PlotLabels>";
}

void dolabels(Station& st, double x, double y, const std::string& label, int r, int colour) {
    st.trap.location = "in dolabels";
    std::string text = label;
    if (!text.empty() && (text[0] == '$' || text[0] == '#')) {
        std::string symbol;
        char digit = '0';
        std::size_t restAt = 0;
        // After "$" come one symbol character, the colour digit and the text: "$k4Town" draws
        // symbol "/k" and "Town", both in colour 4. After "#" the symbol has two characters, so
        // the digit and the text start one place later.
        if (text[0] == '$') {
            symbol = "/" + mid(text, 2, 1);
            digit = colChar(text, 3);
            restAt = 3;
        } else {
            symbol = mid(text, 2, 2);
            digit = colChar(text, 4);
            restAt = 4;
        }
        symbol = fit(symbol, 2);
        colour = labelDigitColour(digit);
        DrawSymbol(st, {.symbol = symbol, .x = x, .y = y, .colour = colour});
        // A text that ends early, such as a lone "$", leaves nothing to print; the test keeps
        // substr from being given a start beyond the end.
        text = restAt < text.size() ? text.substr(restAt) : std::string();
    }
    const double h = rowHeight(st);
    const int rows = textRows(st);
    const double len = static_cast<double>(text.size());
    if (text.empty()) return;
    // The text ends just left of x, so x must leave room for its full length and the column stays
    // above 1. A text that fails the test is dropped whole, while its symbol has already been
    // drawn.
    if (!(y > 2 * h && y < h * (rows - 2) && x > 8 * len + 8 && x < 632)) return;
    Display& d = st.platform.display;
    // Four letters at x 104 start in column 13 - 4 = 9 and end in column 12. A positive r moves
    // the text up by that many rows.
    d.locate(nearestRow(y / h - r), nearestRow(x / 8 - len));
    d.setForeground(colour);
    d.print(text);
    restoreTextColour(st);
}

void MapBrdrs(Station& st, int entry, bool fillPass) {
    MapState& m = st.maps;
    Display& d = st.platform.display;
    if (entry < 1 || entry > kMapListMax) return;
    const MapListEntry& e = m.list[static_cast<size_t>(entry)];
    const double size = e.size;
    const double range = st.settings.range;

    // Only areas of a size near the range get a centre mark: at range 64 those between 32 and 128,
    // both excluded. Colour 15 marks maps smaller than the range, 14 the others.
    if (size / 2 < range && range < 2 * size) {
        const int c = size < range ? 15 : 14;
        d.pset(Xval(st, e.lon), Yval(st, e.lat), c);
        d.draw("TA0S4C" + std::to_string(c) + "l3r6l3u3d6");
    }

    if (m.overlapMode) {
        // The limits are written back to the shared state, so they outlast this call. The upper
        // limit is applied last and wins when the range is below 0.5.
        if (m.labelDetailRange < 0.5) m.labelDetailRange = 0.5;
        if (m.labelDetailRange > range) m.labelDetailRange = range;
        const double ya = st.exec.yAspect;
        // The size is in nautical miles, 60 to a degree: size 60 at 40 pixels per degree reaches
        // 40 pixels up and down before the aspect factor, and 72 to each side.
        const double dh = size * m.pixelsPerDegree / 60 * ya;
        const double w = size * m.pixelsPerDegree / 60 * 1.8;
        // The colour goes up by one with each doubling: size 2 gives 10, 8 gives 12, 64 gives 15,
        // and 128 would be 16 and wraps to 9. The small addend keeps an exact power of two from
        // falling one colour short through rounding in the logarithms.
        int colour = size <= 1 ? 9 : 9 + static_cast<int>(basicInt(std::log(size) / std::log(2.0) + 0.00001));
        if (colour > 15) colour -= 7;
        if (size > m.labelDetailRange) {
            // Box about the entry's centre, projected without the far-point
            // sentinels so that large areas centred off the screen still show.
            const double cx = xPixel(st, e.lon);
            const double cy = yPixel(st, e.lat);
            if (fillPass && size < 4096) {
                d.line(cx - w, cy - dh, cx + w, cy + dh, colour, LineForm::BoxFill);
            } else {
                // Only sizes up to twice labelDetailRange are outlined in colour; larger ones get
                // colour 0, which shows up against the filled areas.
                const int outline = size <= 2 * m.labelDetailRange ? colour : 0;
                d.line(cx - w, cy - dh, cx + w, cy + dh, outline, LineForm::Box);
            }
            // Names wait for the outline pass, as later fills would cover them. The text ends at
            // the lower right corner of the box, one row up, and areas no larger than a quarter of
            // the range stay unnamed.
            if (!fillPass && size > range / 4)
                dolabels(st, cx + w, cy + dh, rtrim(e.name), 1, colour);
        }
    }
    st.trap.location = "finished MapBrdrs";
}

void drawAllBorders(Station& st) {
    const MapState& m = st.maps;
    // All fills are finished before the first outline, otherwise the fill of a later entry would
    // hide the outlines and names of earlier ones. Outside the border display the single pass
    // below draws just the centre marks.
    if (m.overlapMode && m.overlapFill)
        for (int i = 1; i <= m.lastEntry; ++i) MapBrdrs(st, i, true);
    for (int i = 1; i <= m.lastEntry; ++i) MapBrdrs(st, i, false);
}

void replotStations(Station& st) {
    MapPageDrawing onMap(st);
    plotAllStations(st);
}

void replotLabels(Station& st) {
    MapPageDrawing onMap(st);
    PlotLabels(st);
}

void labelDetailSmaller(Station& st) {
    // Halving lets more labels pass the size test and removes none, so they can be added over the
    // present map. The border boxes change colour and number with this value and need the full
    // redraw.
    st.maps.labelDetailRange /= 2;
    if (st.maps.overlapMode)
        redrawMap(st);
    else
        replotLabels(st);
}

void labelDetailLarger(Station& st) {
    // Doubling makes labels disappear, and those can only be removed by drawing the map afresh.
    st.maps.labelDetailRange *= 2;
    redrawMap(st);
}

void showBorderDisplay(Station& st, bool fill) {
    st.maps.overlapMode = true;
    st.maps.overlapFill = fill;
    redrawMap(st);
}

void leaveBorderDisplay(Station& st) {
    st.maps.overlapMode = false;
    st.maps.overlapFill = false;
    redrawMap(st);
}

void toggleMapLock(Station& st) {
    MapState& m = st.maps;
    Display& d = st.platform.display;
    // This is 24 rows of 14 pixels. With 25 text rows of that height it is the bottom edge
    // PltLines uses for the frame, so releasing the lock erases the very lines drawn there.
    const double bottom = 336 * st.exec.yAspect;
    MapPageDrawing onMap(st);
    if (m.lockedSlot != -1) {
        m.lockedSlot = -1;
        d.line(1, 1, 639, bottom, 0, LineForm::Box);
    } else {
        // From now on activeSlot returns this slot and redraw no longer calls chooseMap, so the
        // map stays the same while the view moves.
        m.lockedSlot = m.currentSlot;
        d.line(1, 1, 639, bottom, 15, LineForm::Box);
    }
}

// Choosing again would overwrite the entry that the SHOW menu has just swapped into chosenEntry.
void drawAlternateMap(Station& st) { redraw(st, false); }

}  // namespace zelt
