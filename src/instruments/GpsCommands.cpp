// The GPS menu's commands (Plot, Timesync, Waypoints) and the NMEA output of
// one station to a GPS receiver on the second port.
#include "instruments/GpsCommands.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsInput.h"
#include "instruments/NmeaSentence.h"
#include "platform/Display.h"
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

// The columns up to 44 hold the position, course and speed, so an altitude tag counts only when it
// starts after them.
constexpr int kAltitudeAfter = 44;

// An entry with a position in the table's layout: ddmm.hh and dddmm.hh with
// their hemisphere letters, not the "0000.00N" of a station never placed.
bool hasPosition(std::string_view e) {
    const char ns = colChar(e, 26), ew = colChar(e, 36);
    // Degrees and minutes of "0000" in the latitude mark an unplaced station, whatever the
    // longitude says.
    return cols(e, 19, 22) != "0000" && allDigits(colsView(e, 19, 22)) && colChar(e, 23) == '.' &&
           allDigits(colsView(e, 24, 25)) && (ns == 'N' || ns == 'S') &&
           allDigits(colsView(e, 28, 32)) && colChar(e, 33) == '.' &&
           allDigits(colsView(e, 34, 35)) && (ew == 'E' || ew == 'W');
}

std::string entryAltitude(std::string_view e) {
    const int at = instr(e, "/A=");
    if (at <= kAltitudeAfter) return {};
    std::string alt = mid(e, at + 3, 6);
    // A minus sign is set aside for the digit test but stays in the result: "-00123" passes whole,
    // while six characters with a letter among them give no altitude.
    const std::string digits = alt[0] == '-' ? alt.substr(1) : alt;
    return allDigits(digits) ? alt : std::string();
}

std::string utcTimeNow(Station& st) {
    makeTimeStamps(st);
    const ClockReading now = st.platform.clock.now();
    // The stamp starts with two day digits, so "231405" with 9 seconds gives "140509".
    return mid(st.exec.utcStamp, 3, 4) + twoDigits(now.second);
}

std::string waypointName(std::string_view entry) {
    std::string name;
    // A comma would split the sentence into a further field, "*" would announce a checksum and "$"
    // a new sentence, so none of them may reach the name.
    for (char c : rtrimView(colsView(entry, 1, 9)))
        if (c != ',' && c != '*' && c != '$') name += c;
    // The end of the name is kept, which preserves a suffix: "N0CALL-11" becomes "ALL-11".
    return ltrim(right(name, 6));
}

// The satellite display's 640 x 200 layout: y scaled by yAspect, and the
// text row of a y coordinate.
double sy(const Station& st, double y) { return y * st.exec.yAspect; }
int rowOfY(const Station& st, double y) {
    return static_cast<int>(std::lround(y * st.exec.yAspect / st.exec.rowHeight));
}

void drawSatFrame(Station& st) {
    Display& d = st.platform.display;
    // The radius is 90 minus the elevation, as in drawSatellite, so the circles mark elevations of
    // 60, 30 and 0 degrees.
    for (double r : {30.0, 60.0, 90.0}) d.circle(160, sy(st, 100), r, 15);
    d.line(0, 0, 318, sy(st, 200), 15, LineForm::Box);
    printAt(st, 2, 15, "AZ-EL DISPLAY");
    printAt(st, 2, 60, "SIGNAL");
    printAt(st, rowOfY(st, 196), 2, "ZELT is suspended.  Any KEY to exit.");
    // The scale matches the bars of drawSatellite, 3.33 units for each step of signal. A signal of
    // 30 reaches about y 100, the line for s = 3, and the label "30" stands just below it.
    for (int s = 1; s <= 6; ++s) {
        const double y = 200 - s * 200.0 / 6;
        d.line(355, sy(st, y), 639, sy(st, y), 7);
        printAt(st, rowOfY(st, 8 + s * 200.0 / 6), 42, numText(60 - 10 * s));
    }
    d.line(355, 0, 639, sy(st, 200), 15, LineForm::Box);
}

int sentenceIndex(std::string_view type) {
    // The position in this table is also the row offset in satPlotLine. GSV comes last because it
    // uses a second row after its own, and index 0 doubles as the answer for an unknown type.
    static const char* kTypes[] = {"000", "GSA", "RME", "VTG", "RMC", "GGA", "GSV"};
    for (int i = 0; i < 7; ++i)
        if (type == kTypes[i]) return i;
    return 0;
}

// The fields of a line after its type word, without the checksum.
std::vector<std::string> lineFields(std::string_view line) {
    const std::size_t star = line.find('*');
    if (star != std::string_view::npos) line = line.substr(0, star);
    std::vector<std::string> out;
    // Starting at the first comma drops the type word. Empty fields are kept so that the later
    // ones hold their places: "GPGSV,3,,11*7A" gives "3", "" and "11".
    std::size_t from = line.find(',');
    while (from != std::string_view::npos) {
        const std::size_t next = line.find(',', from + 1);
        out.emplace_back(line.substr(from + 1, next == line.npos ? line.npos : next - from - 1));
        from = next;
    }
    return out;
}

void drawSatellite(Station& st, int n, double e, double a, double r) {
    Display& d = st.platform.display;
    // Bars stand 8 units apart, one text column, so each lines up with its number below. Without a
    // signal no bar is drawn.
    if (r > 0) d.line(8 * n + 358, sy(st, 200), 8 * n + 352, sy(st, 200 - 3.33 * r), 12,
                      LineForm::BoxFill);
    // The two digits are printed one below the other. Number 34 lands in column 79, so this limit
    // keeps them on the screen.
    if (n < 35) {
        const std::string digits = twoDigits(n);
        printAt(st, rowOfY(st, 208), n + 45, digits.substr(0, 1));
        printAt(st, rowOfY(st, 218), n + 45, digits.substr(1, 1));
    }
    if (n == 0) return;
    // Azimuth runs clockwise from north, the angle here anticlockwise from the right; 57.3 is the
    // degrees in a radian. Elevation 30 at azimuth 90 lands near x 220, and at azimuth 0 near y
    // 56.
    const double angle = 1.57 - a / 57.3;
    const double x = 160 + (90 - e) * std::cos(angle);
    const double y = 100 - (90 - e) * std::sin(angle) * 0.729167;
    // A satellite with a signal has the colour of its bar. The fill below uses the circle's own
    // colour as its border.
    const int colour = r > 0 ? 12 : 14;
    d.circle(x, sy(st, y), 3, colour);
    d.paint(x, sy(st, y), colour);
    const double u = x / 8 + 2;
    const double w = y * 8 * st.exec.yAspect / (8.13953 * st.exec.rowHeight);
    // The number is left out when its place falls outside the 80 x 25 text grid; the mark itself
    // stays.
    if (u >= 1 && u <= 80 && w >= 1 && w <= 25)
        printAt(st, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(u)),
                numText(n));
}

// Groups of satellite number, elevation, azimuth and signal after the
// message count, message number and satellites in view.
void drawSatellites(Station& st, const std::vector<std::string>& f) {
    for (std::size_t i = 3; i < f.size(); i += 4) {
        const double n = val(f[i]);
        // Fields missing at the end of a line count as 0, so a group cut short is still drawn.
        const double e = i + 1 < f.size() ? val(f[i + 1]) : 0;
        const double a = i + 2 < f.size() ? val(f[i + 2]) : 0;
        const double r = i + 3 < f.size() ? val(f[i + 3]) : 0;
        // A group out of range is passed over without ending the loop. The check comes before the
        // conversion to int and keeps the number to two digits.
        if (n < 0 || n > 99 || e < 0 || e > 90 || a < 0 || a > 360 || r < 0 || r > 99) continue;
        drawSatellite(st, static_cast<int>(n), e, a, r);
    }
}

}  // namespace

std::vector<std::string> gpsOutSentences(std::string_view e, std::string_view utcTime) {
    if (!hasPosition(e)) return {};
    std::vector<std::string> out;
    out.push_back(nmeaFrame("GPGGA," + std::string(utcTime) + "," + cols(e, 19, 25) + "," +
                            colChar(e, 26) + "," + cols(e, 28, 35) + "," + colChar(e, 36) +
                            ",4,,," + entryAltitude(e) + ",F,,,,"));
    out.push_back(nmeaFrame("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9"));
    out.push_back(nmeaFrame("GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43"));
    // Course and speed must read like "123/045/" in columns 38 to 45. This sentence has to stay
    // fourth, because GpsOut pauses before index 3.
    if (colChar(e, 41) == '/' && colChar(e, 45) == '/' && allDigits(colsView(e, 38, 40)) &&
        allDigits(colsView(e, 42, 44)))
        out.push_back(nmeaFrame("GPVTG," + cols(e, 38, 40) + ",T,,M," + cols(e, 42, 44) + ",N,,K"));
    return out;
}

void GpsOut(Station& st, int index) {
    // Index 0, the own station's entry, is allowed here, and plistCount itself is a valid index.
    if (!on(st.settings.nmeaOutput) || index < 0 || index > st.tables.plistCount) return;
    SerialPort* port = secondSerial(st);
    if (!port) return;
    const std::vector<std::string> lines =
        gpsOutSentences(st.tables.plist[static_cast<std::size_t>(index)], utcTimeNow(st));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The course and speed follow after a pause.
        if (i == 3) tncPause(st, 0.2);
        port->write(lines[i]);
    }
}

std::string waypointSentence(std::string_view e) {
    const char type = colChar(e, 11);
    const std::string name = waypointName(e);
    if (type == '_' || type == '-' || !hasPosition(e) || name.empty()) return {};
    // The sentence does not go through nmeaFrame, so it carries no checksum and adds its own line
    // end.
    return "$GPWPL," + cols(e, 19, 25) + "," + colChar(e, 26) + "," + cols(e, 28, 35) + "," +
           colChar(e, 36) + "," + name + "\r\n";
}

void Waypoints(Station& st) {
    if (!on(st.settings.gpsEnabled) && !on(st.settings.nmeaOutput)) return;
    SerialPort* port = secondSerial(st);
    if (!port) return;
    // Starts at 1 to leave out the own station in entry 0.
    for (int i = 1; i <= st.tables.plistCount; ++i) {
        const std::string s = waypointSentence(st.tables.plist[static_cast<std::size_t>(i)]);
        if (!s.empty()) port->write(s);
    }
}

// Nothing moves yet: the flag waits until a valid fix with a time reaches lockClockToGps.
void requestGpsTimeSync(Station& st) { st.instruments.gps.clockLockPending = true; }

void SatPlot(Station& st, int mode) {
    if (mode != 0) return;
    clearScreen(st);
    st.exec.currentPage = page::kSatellites;
    // With a shared serial line the GPS gets it for as long as the display is up; endSatPlot hands
    // it back.
    if (on(st.settings.hspMode)) hspSwitch(st, true);
    drawSatFrame(st);
}

void endSatPlot(Station& st) {
    st.exec.currentPage = page::kNone;
    if (on(st.settings.hspMode)) hspSwitch(st, false);
}

void satPlotLine(Station& st, std::string_view line) {
    // The keyboard is looked at when a line arrives. The key is used up and the line that came
    // with it is not drawn.
    if (!st.platform.keyboard.readKey().empty()) {
        endSatPlot(st);
        return;
    }
    // A line feed left from the previous line end would shift the type word, which is read from
    // characters 4 to 6 ("GSV" in "$GPGSV").
    if (!line.empty() && line[0] == '\n') line.remove_prefix(1);
    int index = sentenceIndex(mid(line, 4, 3));
    if (index == 6) {
        drawSatellites(st, lineFields(line));
        GpsState& g = st.instruments.gps;
        // Successive GSV lines alternate between rows 6 and 7, so two parts of a satellite list
        // can be seen together.
        g.satToggle = !g.satToggle;
        index = g.satToggle ? 6 : 7;
    }
    if (index == 0) return;
    std::string shown = left(line, 79);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    const int row = static_cast<int>(basicInt(234 * st.exec.yAspect / st.exec.rowHeight)) + index;
    // The full width is printed so that a short line wipes out the rest of a longer one.
    printAt(st, row, 1, fit(shown, 79));
}

}  // namespace zelt
