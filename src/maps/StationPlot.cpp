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
int baseColour(Station& st, const std::string& e, char type, char table, char code, int mode,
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
    if (mode == 2) c = 1;
    if (mode == 1 && on(st.settings.dxMode)) c = 12;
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

}  // namespace

void DrwUnit(Station& st, int replay, int index, const std::string& filter, int dfColour,
             int mode) {
    PlotState& p = st.plot;
    if (index < 0 || index >= kPListRecords) {
        p.drawnFlag = 0;
        return;
    }
    Display& d = st.platform.display;
    const MapState& m = st.maps;
    const double range = st.settings.range;

    // 1-2. The entry, its ambiguity at this range, its position and symbol.
    const std::string e = fit(st.tables.plist[static_cast<std::size_t>(index)], kRecordWidth);
    const bool ambiguous = (range < 8 && colChar(e, 35) == ' ') ||
                           (range < 128 && colChar(e, 34) == ' ') ||
                           (range < 512 && cols(e, 31, 32) == "  ");
    const EntryPosition pos = entryPosition(e);
    const std::string symbol = fit(pos.symbol, 2);
    st.trap.location = "DrwUnit. Sym=" + symbol;
    const double lat = pos.lat, lon = pos.lon;

    // 3-4. The drawing area (area objects are drawn wherever they lie).
    const bool inArea = std::fabs(st.settings.centreLon - lon) < range / (m.cosCentreLat * 40) &&
                        std::fabs(st.settings.centreLat - lat) < range / 50;
    if (!inArea && symbol != "\\l") {
        p.drawnFlag = 0;
        return;
    }
    p.drawnFlag = -1;
    const char table = symbol[0];
    const char code = symbol[1] == 'W' ? '_' : symbol[1];
    const char mark = colChar(e, 10);
    std::string label = cols(e, 1, 9);

    // 5. Base colour.
    double age = 0;
    int colour = baseColour(st, e, pos.reportType, table, code, mode, age);

    // 6-7. Positions too coarse for this range, no position, the JUST filter.
    if (ambiguous || (lat == 0 && lon == 0)) return;
    if (!filter.empty()) {
        const bool passes = classifySymbol(symbol, filter, colour);
        if (!(passes || mark != ' ' || !st.exec.justSelection || st.exec.lastKey == "*")) return;
    }

    // 8. The replay look: the previous vector is drawn over in black.
    if (replay != 0) {
        colour = 11;
        d.line(p.lastVector[0], p.lastVector[1], p.lastVector[2], p.lastVector[3], 0);
    }

    // 9. Projection and fields.
    double x = Xval(st, lon), y = Yval(st, lat);
    p.lastVector[0] = x;
    p.lastVector[1] = y;
    const EntryFields f = parseFields(e, code);
    double course = f.course, speed = f.speed;
    const double plainX = x, plainY = y;

    // 10. Area object, or dead reckoning.
    const bool area = code == 'l';
    int areaColour = 0;
    double x2 = 0, y2 = 0, halfWidth = 0;
    if (area) {
        const double shape = basicInt(course / 100), a = course - 100 * shape;
        const double c = basicInt(speed / 100), b = speed - 100 * c;
        areaColour = static_cast<int>(shape + 10 * c);
        y2 = Yval(st, lat + a * a / 1500);
        x2 = Xval(st, shape == 6 ? lon - b * b / 1500 : lon + b * b / 1500);
        const int brace = instr(e, "{", 46);
        if (brace > 0) halfWidth = val(mid(e, brace + 1, 3)) / range * 182;
    } else if (on(st.settings.deadReckoning) && speed != 0 && course != 0 && colour != 8 &&
               code != '_') {
        age = stationAge(st, cols(e, 11, 18));
        double distance = speed * age;
        if (2 * range > distance) {
            double rx, ry;
            offsetPoint(st, course, distance, lon, lat, rx, ry);
            if (!m.perspectiveView) {
                d.circle(x, y, 3, 15);
                d.line(x, y, rx, ry, 7);
            }
            x = rx;
            y = ry;
            p.lastVector[0] = x;
            p.lastVector[1] = y;
            if (colour == 7 || colour == 15) colour = 11;
        }
    }

    // 11. The perspective view and the altitude stalk.
    if (m.perspectiveView) {
        perspectiveTransform(st, x, y);
        bool stalk = false;
        const int at = instr(e, "/A=");
        if (at > 37 && at < static_cast<int>(e.size()) - 7) {
            const double altitude = val(mid(e, at + 3, 6));
            const double height = std::max(0.0, altitude - st.settings.groundLevelFt);
            const double ya = st.exec.yAspect;
            const double h = height / (10000 * m.labelDetailRange) * 292 * ya * 8;
            const double top = 292 * ya - h;
            d.line(x, y, x, top, 7);
            d.circle(x, y, 3, 15);
            y = top;
            stalk = true;
        }
        if (!stalk && y < 238 * st.exec.yAspect) return;
    }

    // 12. Storm circles of tropical storms, hurricanes and depressions.
    if (colour != 8 && (code == '@' || code == '/')) {
        const std::string kind = cols(e, 46, 47);
        int k = 0;
        if (kind == "TD") k = 9;
        else if (kind == "HC") k = 12;
        else if (kind == "TS") k = 14;
        else if (kind == "  " && code == '@') k = 1;
        if (k > 0) {
            colour = k;
            double cx, cy;
            offsetPoint(st, course + 90, speed, lon, lat, cx, cy);
            cx += x - plainX;
            cy += y - plainY;
            for (const auto& [sign, circleColour] : {std::pair{'>', 12}, std::pair{'&', 14}}) {
                const int q = instr(e, std::string(1, sign), 48);
                if (q <= 0) continue;
                const double v = val(mid(e, q + 1, 3));
                if (v == 0) continue;
                const double radius = std::fabs(v - speed) * m.pixelsPerDegree / 51;
                if (radius < 1200) d.circle(cx, cy, radius, circleColour);
            }
        }
    }

    // 13. The symbol.
    if (p.phgMode != 2) {
        double c1 = area ? y2 : course, c2 = area ? x2 : speed;
        if (std::fabs(c1) < 8000 && std::fabs(c2) < 8000 && std::fabs(x) < 8000 &&
            std::fabs(y) < 8000) {
            std::string drawn = p.dotsMode ? "//" : symbol;
            int c = area ? areaColour : colour;
            double sx = x, sy = y, w = halfWidth;
            DrawSymbol(st, drawn, c1, c2, sx, sy, c, w);
        }
    }

    // 14. The course vector.
    const double vectorCourse = (index == 0 && code != '_') ? ownHeading(e) : course;
    if (vectorCourse != 0 && speed >= 0 && colour != 8 && m.showHeadings) {
        const double l = 9 * std::log(speed + 2);
        const double t = (90 - vectorCourse) / 57.3;
        double ex = x + std::cos(t) * l / m.cosCentreLat;
        double ey = y - std::sin(t) * l * st.exec.yAspect;
        if (code == '_' && speed == 0) {
            ex = x;
            ey = y;
        }
        if (code != ' ' && code != 'l') d.line(x, y, ex, ey, colour == 1 ? 8 : 15);
        p.lastVector = {x, y, ex, ey};
    } else {
        p.lastVector = {x, y, x, y};
    }

    // 15. The DF bearing line: 2^R miles long, dotted by the quality Q.
    if (code == '\\') {
        const double bearing = fieldValue(f.dfBearing);
        const long q = static_cast<long>(fieldValue(f.dfQuality));
        if (bearing > 0 && q >= 1 && m.showHeadings) {
            const long r = (q / 10) % 10, qq = q % 10;
            double length = std::pow(2.0, static_cast<double>(r));
            const uint16_t style =
                qq >= 8 ? 0xFFFF : static_cast<uint16_t>(std::pow(4.0, static_cast<double>(qq)) - 1);
            double ex, ey;
            offsetPoint(st, bearing, length, lon, lat, ex, ey);
            d.line(x, y, ex, ey, 14, LineForm::Line, style);
        }
    }

    // 16. The label.
    if ((m.showCalls || on(st.settings.wxLabelMode)) && colour != 8) {
        double lx = x;
        bool show = true;
        if (symbol == "\\m") {
            const int open = instr(e, "{", 38);
            const int close = open > 0 ? instr(e, "}", open + 1) : 0;
            if (close > 0) {
                label = mid(e, open + 1, close - open - 1);
                lx -= 16;
            }
            if (range > 32) show = false;
        }
        if (code == '_' && on(st.settings.wxLabelMode)) {
            const WxTexts w = WxText(st, mid(e, 37));
            if (!w.wind.empty()) {
                const int labelMode = static_cast<int>(st.settings.wxLabelMode);
                const std::string rain = mid(w.rain, 2);
                if (labelMode == 1) label = cols(e, 14, 18) + mid(w.wind, 5, 6) + "/" + rain;
                else if (labelMode == 8) label = cols(e, 14, 18) + w.pressure + "/" + rain;
                else if (labelMode == 9) label = rtrim(w.temperature) + "/" + rain;
            }
        }
        if (show) indocalls(st, lx, y, symbol, age, mark, label);
    }

    // 17. The PHG circle.
    if (p.phgMode != 0) drawPhgCircle(st, f, lon, lat, x, y, colour, dfColour);
}

void plotAllStations(Station& st) {
    const int last = std::min(st.tables.plistCount, kPListRecords - 1);
    for (int i = 0; i <= last; ++i) DrwUnit(st, 0, i, st.tables.justFilter, 0, 0);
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
