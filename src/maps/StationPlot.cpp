// Station plotting: DrwUnit draws one P-list entry from its 80-character
// record: the symbol at the projected (or dead-reckoned) position in a colour
// that tells the kind and age of the report, with its course vector, label,
// area shape, storm circles, DF bearing line, altitude stalk and PHG circle.
#include "maps/StationPlot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/WeatherDecode.h"
#include "instruments/GpsCommands.h"
#include "instruments/WeatherText.h"
#include "maps/Projection.h"
#include "maps/SymbolClass.h"
#include "maps/Symbols.h"
#include "platform/Display.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {


// VAL of a field, with a short way for the plain digit fields of an entry.
double fieldValue(std::string_view text) {
    if (text.empty() || text.size() > 6) return val(text);
    double v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return val(text);
        v = v * 10 + (c - '0');
    }
    return v;
}

bool courseSpeedField(char c41) { return c41 == '/' || c41 == '@' || c41 == '1'; }

// The drawing fields of an entry.
struct EntryFields {
    double course = 0;
    double speed = 0;
    std::string phg;        // "PHG" or "DFS" and four digits
    std::string dfBearing;  // columns 46-48 of a DF report
    std::string dfQuality;  // columns 50-52
};

EntryFields parseFields(const std::string& e, char code) {
    EntryFields f;
    const char c41 = colChar(e, 41);
    if (courseSpeedField(c41)) {
        const std::string c = cols(e, 38, 40);
        const std::string s = cols(e, 42, 44);
        f.course = c.find('%') == std::string::npos ? fieldValue(c) : 0;
        f.speed = s.find('%') == std::string::npos ? fieldValue(s) : 0;
        if (c41 == '1') f.speed += 1000;
    }
    const int at = instr(e, code == '\\' ? "DFS" : "PHG", 38);
    if (at > 0) f.phg = mid(e, at, 7);
    else if (code == '\\') f.phg = "PHG5230";
    else if (code == '_') f.phg = "PHG4330";
    else if (courseSpeedField(c41)) f.phg = "PHG3020";
    else f.phg = "PHG3130";
    if (code == '\\') {
        f.dfBearing = cols(e, 46, 48);
        f.dfQuality = cols(e, 50, 52);
    }
    return f;
}

// The colour of an entry by its report type, symbol, text and age. age is set
// when fading asked for it.
int baseColour(Station& st, const std::string& e, char type, char table, char code, PlotMode mode,
               double& age) {
    int c;
    switch (type) {
        case '@': case '=': c = 15; break;
        case '*': c = 13; break;
        case '[': case '/': case '>': case '!': c = 7; break;
        case '_': case '-': c = 8; break;
        case '+': c = 14; break;
        default: c = 12; break;
    }
    if (mode == PlotMode::OldPosition) c = 1;
    if (mode == PlotMode::NewReport && on(st.settings.dxMode)) c = 12;
    if (code == '_') {
        c = table == '\\' ? 10 : 9;
        if (table == 'A') c = 15;
        c = weatherAlarmTest(st, e, c);
    }
    if (code == '#' && table != '/') c = 10;
    if (instr(e, "WIDE-R") > 0 || instr(e, "W-R", 38) > 0) c = 10;
    const std::string meteor = cols(e, 51, 54);
    if (meteor == "/M7/") c = 12;
    else if (meteor == "/M6/") c = 4;
    else if (meteor == "/M5/") c = 14;
    else if (meteor == "/M4/") c = 6;
    if (st.exec.sw.fading && !on(st.settings.spaceFormat) && !st.exec.sw.meteorScatter &&
        type != '*' && type != '+') {
        age = stationAge(st, cols(e, 11, 18));
        if (age > 2) c = 8;
    }
    return c;
}

// The vehicle heading the operator entered is kept in the own entry's course
// columns; a field of another kind there gives 0.
double ownHeading(const std::string& ownEntry) {
    const std::string c = cols(ownEntry, 38, 40);
    for (char ch : c)
        if (ch < '0' || ch > '9') return 0;
    return val(c);
}

// The PHG circle of an entry (phgMode not 0).
void drawPhgCircle(Station& st, const EntryFields& f, double lon, double lat, double x, double y,
                   int colour, int dfColour) {
    const PlotState& p = st.plot;
    Display& d = st.platform.display;
    const std::string& t = f.phg;
    const bool dfs = left(t, 3) == "DFS";
    const double pv = val(mid(t, 4, 1));
    double power = pv * pv;
    if (power < 1) power = 0.8;
    if (dfs) power = p.phgMode != 2 ? 10 : 10 / power;
    const int hc = static_cast<unsigned char>(colChar(t, 5)) - 48;
    const double height = (hc > 0 && hc < 21) ? 10 * std::pow(2.0, hc) : 10;
    const double gain = std::pow(10.0, val(mid(t, 6, 1)) / 10);
    const double direction = std::min(val(mid(t, 7, 1)) * 45, 360.0);
    const double r = std::sqrt(std::sqrt(power * gain / 20) * 2 * height);
    double cx = x, cy = y;
    if (direction != 0) {
        double third = r / 3;
        offsetPoint(st, direction, third, lon, lat, cx, cy);
    }
    const double radius = r * st.maps.pixelsPerDegree / 51;
    if (p.phgMode != 2) {
        if (!(p.phgMode == 3 && dfs)) d.circle(cx, cy, radius, colour);
        return;
    }
    static constexpr std::array<int, 10> kStrengthColours{8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
    const int c = kStrengthColours[static_cast<std::size_t>(std::clamp(dfColour, 0, 9))];
    d.circle(cx, cy, radius, c);
    d.paint(cx, cy, c);
}

// What the steps of one drawing of an entry share.
struct UnitDrawing {
    std::string e;       // the entry, cut or padded to the record width
    std::string symbol;  // table and code, two characters
    char reportType = ' ';
    char table = ' ', code = ' ';  // code "W" is drawn as "_"
    char mark = ' ';     // column 10
    double lat = 0, lon = 0;
    std::string label;
    double age = 0;      // hours; set when fading or dead reckoning asked for it
    int colour = 0;
    EntryFields f;
    double course = 0, speed = 0;
    double plainX = 0, plainY = 0;  // the projected pixel
    double x = 0, y = 0;            // the symbol pixel, moved by dead reckoning and perspective
    bool area = false;              // an area object ("l")
    int areaColour = 0;             // 10 x colour + shape
    double x2 = 0, y2 = 0, halfWidth = 0;
};

// A position given to fewer digits than this range needs is not drawn.
bool tooCoarse(const std::string& e, double range) {
    return (range < 8 && colChar(e, 35) == ' ') || (range < 128 && colChar(e, 34) == ' ') ||
           (range < 512 && cols(e, 31, 32) == "  ");
}

bool inDrawingArea(const Station& st, double lat, double lon) {
    const double range = st.settings.range;
    return std::fabs(st.settings.centreLon - lon) < range / (st.maps.cosCentreLat * 40) &&
           std::fabs(st.settings.centreLat - lat) < range / 50;
}

// The JUST filter keeps a symbol of its class, a marked station, and every
// station while no selection is in force or the "*" key asked for all.
bool passesFilter(Station& st, const UnitDrawing& u, const std::string& filter) {
    if (filter.empty()) return true;
    return classifySymbol(u.symbol, filter, u.colour) || u.mark != ' ' || !st.exec.justSelection || st.exec.lastKey == "*";
}

// The replay look: cyan, and the previous vector drawn over in black.
void replayLook(Station& st, UnitDrawing& u) {
    const auto& v = st.plot.lastVector;
    u.colour = 11;
    st.platform.display.line(v[0], v[1], v[2], v[3], 0);
}

void project(Station& st, UnitDrawing& u) {
    u.x = u.plainX = Xval(st, u.lon);
    u.y = u.plainY = Yval(st, u.lat);
    st.plot.lastVector[0] = u.x;
    st.plot.lastVector[1] = u.y;
    u.f = parseFields(u.e, u.code);
    u.course = u.f.course;
    u.speed = u.f.speed;
}

// An area object's course and speed fields hold its shape, colour and
// second corner; a "{" field from column 46 its corridor width.
void areaShape(Station& st, UnitDrawing& u) {
    const double range = st.settings.range;
    const double shape = basicInt(u.course / 100), a = u.course - 100 * shape;
    const double c = basicInt(u.speed / 100), b = u.speed - 100 * c;
    u.areaColour = static_cast<int>(shape + 10 * c);
    u.y2 = Yval(st, u.lat + a * a / 1500);
    u.x2 = Xval(st, shape == 6 ? u.lon - b * b / 1500 : u.lon + b * b / 1500);
    const int brace = instr(u.e, "{", 46);
    if (brace > 0) u.halfWidth = val(mid(u.e, brace + 1, 3)) / range * 182;
}

// A moving station is drawn where its course and speed have taken it since
// the report, with a ring and a line from the reported position.
void deadReckon(Station& st, UnitDrawing& u) {
    if (!(on(st.settings.deadReckoning) && u.speed != 0 && u.course != 0 && u.colour != 8 &&
          u.code != '_'))
        return;
    Display& d = st.platform.display;
    u.age = stationAge(st, cols(u.e, 11, 18));
    double distance = u.speed * u.age;
    if (!(2 * st.settings.range > distance)) return;
    double rx, ry;
    offsetPoint(st, u.course, distance, u.lon, u.lat, rx, ry);
    if (!st.maps.perspectiveView) {
        d.circle(u.x, u.y, 3, 15);
        d.line(u.x, u.y, rx, ry, 7);
    }
    u.x = rx;
    u.y = ry;
    st.plot.lastVector[0] = u.x;
    st.plot.lastVector[1] = u.y;
    if (u.colour == 7 || u.colour == 15) u.colour = 11;
}

// The perspective view, with an altitude stalk for a "/A=" altitude from
// column 38. False when the station lies beyond the horizon of the view.
bool perspective(Station& st, UnitDrawing& u) {
    const MapState& m = st.maps;
    if (!m.perspectiveView) return true;
    perspectiveTransform(st, u.x, u.y);
    const int at = instr(u.e, "/A=");
    if (!(at > 37 && at < static_cast<int>(u.e.size()) - 7)) return u.y >= 238 * st.exec.yAspect;
    const double altitude = val(mid(u.e, at + 3, 6));
    const double height = std::max(0.0, altitude - st.settings.groundLevelFt);
    const double ya = st.exec.yAspect;
    const double h = height / (10000 * m.labelDetailRange) * 292 * ya * 8;
    const double top = 292 * ya - h;
    Display& d = st.platform.display;
    d.line(u.x, u.y, u.x, top, 7);
    d.circle(u.x, u.y, 3, 15);
    u.y = top;
    return true;
}

// Tropical storms, hurricanes and depressions: the colour of the kind in
// columns 46-47 and the wind circles (">" storm force, "&" gale force) about
// the centre, which lies off the symbol by the course and speed fields.
void stormCircles(Station& st, UnitDrawing& u) {
    if (u.colour == 8 || (u.code != '@' && u.code != '/')) return;
    const std::string kind = cols(u.e, 46, 47);
    int k = 0;
    if (kind == "TD") k = 9;
    else if (kind == "HC") k = 12;
    else if (kind == "TS") k = 14;
    else if (kind == "  " && u.code == '@') k = 1;
    if (k == 0) return;
    u.colour = k;
    double cx, cy;
    offsetPoint(st, u.course + 90, u.speed, u.lon, u.lat, cx, cy);
    cx += u.x - u.plainX;
    cy += u.y - u.plainY;
    for (const auto& [sign, circleColour] : {std::pair{'>', 12}, std::pair{'&', 14}}) {
        const int q = instr(u.e, std::string(1, sign), 48);
        if (q <= 0) continue;
        const double v = val(mid(u.e, q + 1, 3));
        if (v == 0) continue;
        const double radius = std::fabs(v - u.speed) * st.maps.pixelsPerDegree / 51;
        if (radius < 1200) st.platform.display.circle(cx, cy, radius, circleColour);
    }
}

// The symbol; none during the DF signal plot, nor for a pixel or a second
// corner too far off the page to draw.
void unitSymbol(Station& st, const UnitDrawing& u) {
    if (st.plot.phgMode == 2) return;
    const double c1 = u.area ? u.y2 : u.course, c2 = u.area ? u.x2 : u.speed;
    if (!(std::fabs(c1) < 8000 && std::fabs(c2) < 8000 && std::fabs(u.x) < 8000 &&
          std::fabs(u.y) < 8000))
        return;
    SymbolDrawing s{.symbol = st.plot.dotsMode ? std::string_view("//") : std::string_view(u.symbol),
                    .x = u.x, .y = u.y};
    if (u.area) {
        s.colour = u.areaColour;
        s.x2 = u.x2;
        s.y2 = u.y2;
        s.halfWidth = u.halfWidth;
    } else {
        s.colour = u.colour;
        s.course = u.course;
    }
    DrawSymbol(st, s);
}

// The course vector, 9 x ln(speed + 2) pixels long; the own entry (index 0)
// points along the heading the operator entered. Sets the last vector.
void courseVector(Station& st, const UnitDrawing& u, int index) {
    const MapState& m = st.maps;
    PlotState& p = st.plot;
    const double vectorCourse = (index == 0 && u.code != '_') ? ownHeading(u.e) : u.course;
    if (!(vectorCourse != 0 && u.speed >= 0 && u.colour != 8 && m.showHeadings)) {
        p.lastVector = {u.x, u.y, u.x, u.y};
        return;
    }
    const double l = 9 * std::log(u.speed + 2);
    const double t = (90 - vectorCourse) / 57.3;
    double ex = u.x + std::cos(t) * l / m.cosCentreLat;
    double ey = u.y - std::sin(t) * l * st.exec.yAspect;
    if (u.code == '_' && u.speed == 0) {
        ex = u.x;
        ey = u.y;
    }
    if (u.code != ' ' && u.code != 'l')
        st.platform.display.line(u.x, u.y, ex, ey, u.colour == 1 ? 8 : 15);
    p.lastVector = {u.x, u.y, ex, ey};
}

// The DF bearing line of a DF report: 2^R miles long, dotted by the quality
// Q of its "/BRG/NRQ" fields.
void dfBearingLine(Station& st, const UnitDrawing& u) {
    if (u.code != '\\') return;
    const double bearing = fieldValue(u.f.dfBearing);
    const long q = static_cast<long>(fieldValue(u.f.dfQuality));
    if (!(bearing > 0 && q >= 1 && st.maps.showHeadings)) return;
    const long r = (q / 10) % 10, qq = q % 10;
    double length = std::pow(2.0, static_cast<double>(r));
    const uint16_t style =
        qq >= 8 ? 0xFFFF : static_cast<uint16_t>(std::pow(4.0, static_cast<double>(qq)) - 1);
    double ex, ey;
    offsetPoint(st, bearing, length, u.lon, u.lat, ex, ey);
    st.platform.display.line(u.x, u.y, ex, ey, 14, LineForm::Line, style);
}

// The label of a weather station in the weather label mode: wind, pressure
// or temperature with the rain; the label stays when the report has no wind.
void weatherLabel(Station& st, UnitDrawing& u) {
    const WxTexts w = WxText(st, mid(u.e, 37));
    if (w.wind.empty()) return;
    const int labelMode = static_cast<int>(st.settings.wxLabelMode);
    const std::string rain = mid(w.rain, 2);
    if (labelMode == 1) u.label = cols(u.e, 14, 18) + mid(w.wind, 5, 6) + "/" + rain;
    else if (labelMode == 8) u.label = cols(u.e, 14, 18) + w.pressure + "/" + rain;
    else if (labelMode == 9) u.label = rtrim(w.temperature) + "/" + rain;
}

// The label: the name, the "{...}" text of a map label object (not beyond
// range 32), or the weather label.
void unitLabel(Station& st, UnitDrawing& u) {
    if (!(st.maps.showCalls || on(st.settings.wxLabelMode)) || u.colour == 8) return;
    double lx = u.x;
    if (u.symbol == "\\m") {
        const int open = instr(u.e, "{", 38);
        const int close = open > 0 ? instr(u.e, "}", open + 1) : 0;
        if (close > 0) {
            u.label = mid(u.e, open + 1, close - open - 1);
            lx -= 16;
        }
        if (st.settings.range > 32) return;
    }
    if (u.code == '_' && on(st.settings.wxLabelMode)) weatherLabel(st, u);
    indocalls(st, lx, u.y, u.symbol, u.age, u.mark, u.label);
}

// The entry at an index, its position and symbol; the error location names
// the symbol.
UnitDrawing readUnit(Station& st, int index) {
    UnitDrawing u;
    u.e = fit(st.tables.plist[static_cast<std::size_t>(index)], kRecordWidth);
    const EntryPosition pos = entryPosition(u.e);
    u.symbol = fit(pos.symbol, 2);
    u.reportType = pos.reportType;
    st.trap.location = "DrwUnit. Sym=" + u.symbol;
    u.lat = pos.lat;
    u.lon = pos.lon;
    u.table = u.symbol[0];
    u.code = u.symbol[1] == 'W' ? '_' : u.symbol[1];
    u.area = u.code == 'l';
    u.mark = colChar(u.e, 10);
    u.label = cols(u.e, 1, 9);
    return u;
}

}  // namespace

void DrwUnit(Station& st, PlotLook look, int index, const std::string& filter, int dfColour,
             PlotMode mode) {
    PlotState& p = st.plot;
    p.drawnFlag = 0;
    if (index < 0 || index >= kPListRecords) return;
    UnitDrawing u = readUnit(st, index);
    const bool coarse = tooCoarse(u.e, st.settings.range);
    // Area objects are drawn wherever they lie.
    if (!inDrawingArea(st, u.lat, u.lon) && u.symbol != "\\l") return;
    p.drawnFlag = -1;
    u.colour = baseColour(st, u.e, u.reportType, u.table, u.code, mode, u.age);
    if (coarse || (u.lat == 0 && u.lon == 0) || !passesFilter(st, u, filter)) return;
    if (look == PlotLook::Replay) replayLook(st, u);

    project(st, u);
    // The DF signal plot takes the omni report where it stands, whatever the symbol.
    if (p.phgMode == 2) u.f.phg = cols(u.e, 38, 44);
    if (u.area) areaShape(st, u);
    else deadReckon(st, u);
    if (!perspective(st, u)) return;
    stormCircles(st, u);
    unitSymbol(st, u);
    courseVector(st, u, index);
    dfBearingLine(st, u);
    unitLabel(st, u);
    if (p.phgMode != 0) drawPhgCircle(st, u.f, u.lon, u.lat, u.x, u.y, u.colour, dfColour);
}

void plotAllStations(Station& st) {
    const int last = std::min(st.tables.plistCount, kPListRecords - 1);
    for (int i = 0; i <= last; ++i) DrwUnit(st, PlotLook::Usual, i, st.tables.justFilter, 0, PlotMode::Plain);
}

bool autoTrack(Station& st, double lat, double lon, int followed) {
    Settings& s = st.settings;
    const double range = s.range;
    bool moved = false;
    double sx = 0, sy = 0;
    const double dLon = s.centreLon - lon;
    const double hx = range / (st.maps.cosCentreLat * 75);
    if (std::fabs(dLon) > hx) {
        moved = true;
        sx = dLon > 0 ? hx : -hx;
    }
    const double dLat = s.centreLat - lat;
    const double hy = range * 0.7 / 75;
    if (std::fabs(dLat) > hy) {
        moved = true;
        sy = dLat > 0 ? hy : -hy;
    }
    if (moved) {
        s.centreLon = single(lon - sx);
        s.centreLat = single(lat - sy);
    }
    if (followed >= 0) GpsOut(st, followed);
    return moved;
}

double stationAge(Station& st, std::string_view typeAndStamp) {
    const std::string s = fit(typeAndStamp, 8);
    const std::string& now = st.exec.utcStamp;
    auto two = [](std::string_view text, int from) {
        return fieldValue(text.substr(std::min(text.size(), static_cast<std::size_t>(from - 1)), 2));
    };
    const double day = two(now, 1);
    const double nowHours = 24 * day + two(now, 3) + two(now, 5) / 60;
    const char marker = s[7];
    double stamp;
    if (marker == 'h') {
        stamp = 24 * day + two(s, 2) + two(s, 4) / 60;
    } else {
        stamp = 24 * two(s, 2) + two(s, 4) + two(s, 6) / 60;
        if (marker == '/') stamp -= st.settings.timeZone;
    }
    double age = nowHours - stamp;
    if (age < -59) age += 744;
    return std::clamp(age, 0.0, 48.0);
}

void offsetPoint(Station& st, double bearing, double& distance, double lon, double lat,
                 double& x, double& y) {
    if (distance > 8 * st.settings.range) distance = 8 * st.settings.range;
    double dLat = 0, dLon = 0;
    if (bearing != 0) {
        const double t = (90 - bearing) / 57.3;
        dLat = std::sin(t) * distance / 60;
        dLon = std::cos(t) / (st.maps.cosCentreLat * 60) * distance;
    }
    x = Xval(st, lon - dLon);
    y = Yval(st, lat + dLat);
}

void setPhgMode(Station& st, int mode) { st.plot.phgMode = mode; }

void indocalls(Station& st, double x, double y, const std::string& symbol, double age,
               char mark, const std::string& label) {
    st.trap.location = "indocalls";
    Display& d = st.platform.display;
    const double h = st.exec.rowHeight;
    if (!(x > 8 && x < 616 && y > h && y < h * (st.exec.textRows - 1))) return;
    d.locate(static_cast<int>(roundHalfEven((y + 1) / h)), static_cast<int>(roundHalfEven(x / 8 + 3)));
    if (symbol == "/ " || symbol == "\\ ") return;
    const std::string& key = st.exec.lastKey;
    if (key == "J" && age > 2) return;
    if (key == "*" && mark != 'S') return;
    const long room = roundHalfEven((616 - x) / 8);
    const std::string text = left(rtrim(label), static_cast<int>(std::max(0L, room)));
    if (text.empty()) return;
    d.setColour(st.exec.textFg, st.exec.textBg);
    d.print(text);
}

}  // namespace zelt
