// Plots over the map: CAP grids, range rings, grid squares, DX callsigns.
#include "maps/Grids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "maps/MapRender.h"
#include "maps/Projection.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"

namespace zelt {

namespace {

// Draws optional layers over the map, placing them through the projection calls and treating
// longitude as west-positive. The CAP grids pass state along in MapState: loadCapGrids fills the
// records, capGridBoxes notes which grid holds the cursor, and capGridCells numbers the cells of
// that grid, so their order in drawCapGrids matters. distanceBearing and gridSquare are plain
// calculations that feed the read-outs of the range rings and grid squares. showDxCalls reads its
// file anew on each call.
constexpr double kRad = 57.296;
constexpr double kFar = 9999;  // grid lines are drawn until this far off the screen
// Ends the line loops even if the projected position does not get far enough off the screen.
constexpr int kMaxLines = 4000;

int nearest(double v) { return static_cast<int>(roundHalfEven(v)); }

void loadCapGrids(Station& st) {
    MapState& m = st.maps;
    // A first record beginning with "ALB" shows that the table is already in memory, so the file
    // is not read again.
    if (m.capGrid[0].starts_with("ALB")) return;
    const std::string path = "SYSTEM\\CAPGRID.dat";
    TrappedFile named(st, path);
    InFile in;
    if (openTrapped(st, in, path) != 0) return;
    int count = 0;
    int lineErr = 0;
    // Takes at most 37 records, slots 0 to 36. A read error ends the loop but keeps the lines read
    // before it.
    while (count <= 36 && !in.eof()) {
        const std::string line = in.readLine(lineErr);
        if (lineErr != 0) break;
        m.capGrid[static_cast<size_t>(count++)] = fit(line, 24);
    }
    m.capGridCount = count;
    in.close();
}

// A grid line: every 0.125 degree, quarters solid, eighths dotted at close
// ranges and left out at the others.
bool gridLineStyle(int k, double range, uint16_t& style) {
    if (k % 2 == 0) {
        style = 0xFFFF;
        return true;
    }
    if (range > 16) return false;
    // One pixel in four is set in this pattern, which makes the dotted line.
    style = 0x1111;
    return true;
}

// The grid lines every 0.125 degree from the whole degree of the centre,
// outwards until they are far off the page.
void capGridLines(Station& st) {
    Display& d = st.platform.display;
    const double range = st.settings.range;
    const double height = 349 * st.exec.yAspect;
    // Starting from a whole degree ties even k to quarter degrees: from 33, k = 2 is 33.25 and k =
    // 3 is 33.375.
    const double baseLat = basicInt(st.settings.centreLat);
    const double baseLon = basicInt(st.settings.centreLon);
    for (int dir = -1; dir <= 1; dir += 2) {
        // The southward pass starts at 1 so that the base line is not drawn twice.
        for (int k = (dir > 0 ? 0 : 1); k < kMaxLines; ++k) {
            const double y = Yval(st, baseLat + dir * k * 0.125);
            // The loop runs on past lines off the page, because the whole degree may itself lie
            // below the page and the lines to its north still climb into view.
            if (dir > 0 ? y < -kFar : y > height + kFar) break;
            uint16_t style = 0xFFFF;
            if (y >= 0 && y <= height && gridLineStyle(k, range, style))
                d.line(0, y, 639, y, 13, LineForm::Line, style);
        }
        for (int k = (dir > 0 ? 0 : 1); k < kMaxLines; ++k) {
            const double x = Xval(st, baseLon + dir * k * 0.125);
            // Adding to the longitude goes west, so x falls in the positive direction and grows in
            // the other.
            if (dir > 0 ? x < -kFar : x > 639 + kFar) break;
            uint16_t style = 0xFFFF;
            if (x >= 0 && x <= 639 && gridLineStyle(k, range, style))
                d.line(x, 0, x, height, 13, LineForm::Line, style);
        }
    }
}

// The box of each named grid (its name labelled beyond range 64); the grid
// under the cursor is remembered.
void capGridBoxes(Station& st) {
    MapState& m = st.maps;
    Display& d = st.platform.display;
    // Cleared on each pass, so that -1 remains when the cursor lies in none of the boxes.
    m.capGridAtCursor = -1;
    for (int i = 0; i < m.capGridCount && i <= 36; ++i) {
        const std::string& rec = m.capGrid[static_cast<size_t>(i)];
        if (rtrim(cols(rec, 1, 6)).empty()) continue;
        const double north = val(cols(rec, 8, 12));
        const double west = val(cols(rec, 14, 18));
        const double columns = val(cols(rec, 20, 21));
        const double rows = val(cols(rec, 23, 24));
        // Cells are a quarter degree high: north 35 with 4 rows gives south 34.
        const double south = north - rows * 0.25;
        const double east = west - columns * 0.25;
        d.line(Xval(st, west), Yval(st, north), Xval(st, east), Yval(st, south), 14,
               LineForm::Box);
        if (st.settings.range > 64)
            dolabels(st, Xval(st, east), Yval(st, south), rtrim(cols(rec, 1, 6)), 1, 14);
        // The edges count as inside, so on a shared edge the later record wins.
        if (m.cursorLat <= north && m.cursorLat >= south && m.cursorLon <= west &&
            m.cursorLon >= east)
            m.capGridAtCursor = i;
    }
}

// The numbers of the quarter-degree cells of the grid under the cursor,
// row by row from its north-west corner.
void capGridCells(Station& st) {
    const MapState& m = st.maps;
    const std::string& rec = m.capGrid[static_cast<size_t>(m.capGridAtCursor)];
    const double north = val(cols(rec, 8, 12));
    const double west = val(cols(rec, 14, 18));
    const int columns = static_cast<int>(val(cols(rec, 20, 21)));
    const int rows = static_cast<int>(val(cols(rec, 23, 24)));
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            ++n;
            // The label is placed at the cell's south-east corner: in a grid from 35 north, 87
            // west, number 1 stands at 34.75, 86.75.
            const double lat = north - (r + 1) * 0.25;
            const double lon = west - (c + 1) * 0.25;
            dolabels(st, Xval(st, lon), Yval(st, lat), padLeft(numText(n), 3), 1, 13);
        }
    }
}

}  // namespace

void drawCapGrids(Station& st) {
    MapPageDrawing onMap(st);
    loadCapGrids(st);
    if (st.settings.range <= 64) capGridLines(st);
    // On other pages the boxes are skipped and capGridAtCursor keeps its earlier value for the
    // next test.
    if (st.exec.currentPage == page::kMap) capGridBoxes(st);
    if (st.settings.range <= 64 && st.maps.capGridAtCursor >= 0) capGridCells(st);
}

// Uses the cosine rule on a sphere: the angle between the points, in degrees, times 60 gives
// nautical miles.
void distanceBearing(double lat1, double lon1, double lat2, double lon2, double& nmiles,
                     double& bearing) {
    const double p1 = lat1 / kRad, p2 = lat2 / kRad;
    const double dLon = lon1 - lon2;  // west-positive: the second point east of the first is > 0
    // Points on one meridian need no trigonometry, and equal points would give a zero divisor
    // below. From 33 to 35 the result is 120 miles, bearing 0.
    if (dLon == 0) {
        nmiles = 60 * std::fabs(lat2 - lat1);
        bearing = lat2 >= lat1 ? 0 : 180;
        return;
    }
    double cosC = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dLon / kRad);
    // Rounding can push the cosine slightly past 1, where acos would return no number.
    cosC = std::clamp(cosC, -1.0, 1.0);
    const double c = std::acos(cosC);
    nmiles = c * kRad * 60;
    const double denom = std::cos(p1) * std::sin(c);
    double b = 0;
    if (denom != 0) {
        const double cosB = std::clamp((std::sin(p2) - std::sin(p1) * cosC) / denom, -1.0, 1.0);
        b = std::acos(cosB) * kRad;
    }
    // West of north: the second point lies west of the first.
    if (lon2 > lon1) b = 360 - b;
    // The mirrored bearing can be exactly 360 when b was 0, so callers have to reduce it.
    bearing = b;
}

void drawRangeRings(Station& st) {
    MapPageDrawing onMap(st);
    MapState& m = st.maps;
    Display& d = st.platform.display;
    const double yc = st.exec.yCentre;
    for (int i = 1; i <= 4; ++i)
        d.circle(320, yc, i * m.pixelsPerDegree * st.settings.range / 204, i == 4 ? 7 : 8);

    double nm = 0, bearing = 0;
    distanceBearing(st.settings.centreLat, st.settings.centreLon, m.cursorLat, m.cursorLon, nm,
                    bearing);
    // Nautical miles become statute miles, then kilometres if metric: 100 gives 115.1, then 185.2.
    double shown = nm * 1.1508;
    if (st.settings.metric != 0) shown *= 1.609;
    // The remainder is taken after rounding, so 359.6 becomes 360 and then 0.
    int b = nearest(bearing) % 360;
    if (b < 0) b += 360;
    std::string bearingText = std::to_string(b);
    // Pads to three digits, 7 becoming 007; the min keeps the unsigned subtraction from wrapping.
    bearingText = std::string(3 - std::min<size_t>(3, bearingText.size()), '0') + bearingText;
    std::string distText;
    if (shown < 100) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", shown);
        distText = buf;
    } else {
        distText = std::to_string(nearest(shown));
    }
    distText = left(padLeft(distText, 5), 5);
    const double h = st.exec.rowHeight;
    d.locate(2, 4);
    d.print(bearingText + "\xF8" + distText);
    d.line(0, 0, 83, 4 * h, 9, LineForm::Box);
    d.line(320, yc, xPixel(st, m.cursorLon), yPixel(st, m.cursorLat), 7, LineForm::Line, 0x00FF);
}

std::string gridSquare(double lat, double lon) {
    // Maidenhead: fields of 20 x 10 degrees, squares of 2 x 1, subsquares of
    // 5 x 2.5 minutes, counted from 180 degrees west and the south pole.
    double e = std::clamp(180 - lon, 0.0, 359.999999);  // degrees east of 180 W
    // Both limits stop just short of the full span, since 180 / 10 would give 18 and the letter S,
    // one past the last field R.
    double n = std::clamp(lat + 90, 0.0, 179.999999);
    std::string g(6, ' ');
    g[0] = static_cast<char>('A' + static_cast<int>(e / 20));
    g[1] = static_cast<char>('A' + static_cast<int>(n / 10));
    // Remainders are taken after the field letters are set. For 39 north, 77 west, e is 103 and n
    // is 129, giving F and M; the remainders 3 and 9 give 1 and 9, then m and a: FM19ma.
    e = std::fmod(e, 20);
    n = std::fmod(n, 10);
    g[2] = static_cast<char>('0' + static_cast<int>(e / 2));
    g[3] = static_cast<char>('0' + static_cast<int>(n));
    g[4] = static_cast<char>('a' + static_cast<int>(std::fmod(e, 2) * 12));
    g[5] = static_cast<char>('a' + static_cast<int>(std::fmod(n, 1) * 24));
    return g;
}

void drawGridSquares(Station& st) {
    MapPageDrawing onMap(st);
    MapState& m = st.maps;
    Display& d = st.platform.display;
    const double ya = st.exec.yAspect;
    const double height = 349 * ya;
    const bool fields = st.settings.range >= 600;
    const double lonStep = fields ? 20 : 2;
    const double latStep = fields ? 10 : 1;

    double topLat = 0, leftLon = 0, bottomLat = 0, rightLon = 0;
    pixelToLatLon(st, 0, 0, topLat, leftLon);
    pixelToLatLon(st, 639, height, bottomLat, rightLon);
    // Widens the span outwards to multiples of the step, so lines fall on grid borders: 33.4
    // becomes 33, or 30 for fields.
    const double latLo = std::max(-90.0, std::floor(bottomLat / latStep) * latStep);
    const double latHi = std::min(90.0, std::ceil(topLat / latStep) * latStep);
    for (double lat = latLo; lat <= latHi; lat += latStep) {
        const double y = yPixel(st, lat);
        if (y >= 0 && y <= height) d.line(0, y, 639, y, 1);
    }
    // West-positive longitudes: the left edge has the larger value.
    const double lonLo = std::floor(rightLon / lonStep) * lonStep;
    const double lonHi = std::ceil(leftLon / lonStep) * lonStep;
    int guard = 0;
    for (double lon = lonLo; lon <= lonHi && guard < kMaxLines; lon += lonStep, ++guard) {
        const double x = xPixel(st, lon);
        if (x >= 0 && x <= 639) d.line(x, 0, x, height, 1);
    }

    const double h = st.exec.rowHeight;
    d.locate(4, 2);
    d.print("GS " + gridSquare(m.cursorLat, m.cursorLon));
    d.line(0, 3 * h, 82, 4 * h, 10, LineForm::Box);
}

void showDxCalls(Station& st) {
    MapPageDrawing onMap(st);
    Display& d = st.platform.display;
    const std::string path = "SYSTEM\\DXcalls.dat";
    TrappedFile named(st, path);
    InFile in;
    if (openTrapped(st, in, path) != 0) return;
    const double h = st.exec.rowHeight;
    const double ya = st.exec.yAspect;
    int itemErr = 0;
    while (!in.eof()) {
        const std::string text = in.readItem(itemErr);
        // Items come in threes, name, latitude and longitude, until "END" or a failed read.
        if (itemErr != 0 || text == "END") break;
        const double lat = val(in.readItem(itemErr));
        if (itemErr != 0) break;
        const double lon = val(in.readItem(itemErr));
        if (itemErr != 0) break;
        const double x = Xval(st, lon);
        const double y = Yval(st, lat);
        // The skip comes after all three items are read, which keeps the next name in step.
        if (!(y > h && y < 349 * ya && x > 8 && x < 616)) continue;
        d.locate(nearest(y / h), nearest(x / 8 + 3));
        // Cuts the name before the right edge: x = 600 starts at column 78 and leaves 2
        // characters.
        d.print(left(text, nearest((616 - x) / 8)));
    }
    in.close();
}

}  // namespace zelt
