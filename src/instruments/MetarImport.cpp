// METAR and TAF lines into the airport entries.
#include "instruments/MetarImport.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/ExecState.h"
#include "exec/Screen.h"
#include "instruments/WeatherCommands.h"
#include "instruments/WxParse.h"
#include "maps/StationPlot.h"
#include "platform/DosFiles.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr double kMphPerKnot = 1.1508;
// Turns hundredths of an inch into tenths of a millibar: A2992 gives 2992 * 3.38639, about 10132,
// or 1013.2 mb.
constexpr double kTenthsMbPerHundredthInch = 0.338639 * 10;
constexpr int kHeardTextFrom = 18;
constexpr int kHeardTextLength = 62;

std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A wind group: dddff[f][Gff[f]]KT, the direction "VRB" for a variable wind.
bool windGroup(const std::string& w, MetarReport& r) {
    // Seven characters are the shortest group: three of direction, two of speed and "KT".
    if (w.size() < 7 || !w.ends_with("KT")) return false;
    const std::string dir = w.substr(0, 3);
    if (!allDigits(dir) && dir != "VRB") return false;
    // Drops the three direction characters and the closing "KT", so "24015G25KT" leaves "15G25".
    // Without a "G", find gives npos and the next substr takes the whole body as the speed.
    const std::string body = w.substr(3, w.size() - 5);
    const std::size_t g = body.find('G');
    const std::string speed = body.substr(0, g);
    if (speed.size() < 2 || speed.size() > 3 || !allDigits(speed)) return false;
    r.wind = dir + "/" + wxDigits(basicInt(val(speed) * kMphPerKnot), 3);
    if (g != std::string::npos) {
        const std::string gust = body.substr(g + 1);
        if (gust.size() < 2 || gust.size() > 3 || !allDigits(gust)) return false;
        r.wind += "g" + wxDigits(basicInt(val(gust) * kMphPerKnot), 3);
    }
    return true;
}

// One temperature of the group: "M" in front of a negative one (below 0 C).
std::string fahrenheit(const std::string& c) {
    const bool minus = c.starts_with("M");
    const std::string digits = minus ? c.substr(1) : c;
    if (digits.size() != 2 || !allDigits(digits)) return "...";
    // The whole number is taken before the sign goes on, so a negative value is cut toward zero:
    // "M03" gives 5.4, then 5, then 32 - 5 = 27 F.
    double f = basicInt(val(digits) * 9 / 5);
    if (minus) f = -f;
    return wxDigits(f + 32, 3);
}

// The temperature group: tt/dd, either with a leading "M", the dew point
// possibly missing.
bool temperatureGroup(const std::string& w, MetarReport& r) {
    const std::size_t slash = w.find('/');
    // The slash must follow two digits or "M" and two digits, which keeps out a visibility such as
    // "1/2SM". The longest group, "M05/M10", has seven characters.
    if (slash == std::string::npos || slash < 2 || slash > 3 || w.size() > 7) return false;
    const std::string t = w.substr(0, slash), d = w.substr(slash + 1);
    const std::string tf = fahrenheit(t);
    if (tf == "...") return false;
    const std::string df = d.empty() ? "..." : fahrenheit(d);
    // A missing dew point is accepted and stays "...", but one that is present and unreadable
    // rejects the whole group.
    if (!d.empty() && df == "...") return false;
    r.temperature = "t" + tf + "d" + df;
    return true;
}

// The sea-level pressure of the remarks (SLPppp), else the QNH (Qpppp in
// millibars, Apppp in hundredths of an inch).
std::string pressureGroup(const std::vector<std::string>& ws, std::size_t from) {
    std::string qnh;
    for (std::size_t i = from; i < ws.size(); ++i) {
        const std::string& w = ws[i];
        if (w.size() == 6 && w.starts_with("SLP") && allDigits(w.substr(3))) {
            // SLP carries only the last three digits, in tenths of a millibar. A first digit above
            // 5 means below 1000 mb: SLP982 becomes 9982, SLP132 becomes 10132.
            const double tenths = val(w.substr(3)) + (w[3] > '5' ? 9000 : 10000);
            return "b" + wxDigits(tenths, 5);
        }
        // The first QNH found is kept, but the loop runs on because a later SLP group still takes
        // precedence. With neither, the result is empty.
        if (!qnh.empty() || w.size() != 5 || !allDigits(w.substr(1))) continue;
        if (w[0] == 'Q') qnh = "b" + wxDigits(val(w.substr(1)) * 10, 5);
        if (w[0] == 'A') qnh = "b" + wxDigits(val(w.substr(1)) * kTenthsMbPerHundredthInch, 5);
    }
    return qnh;
}

// The text after the given word and its blank.
std::string textAfterWord(std::string_view line, const std::string& word) {
    const std::size_t at = line.find(" " + word + " ");
    if (at == std::string::npos) return {};
    return std::string(line.substr(at + word.size() + 2));
}

// The line with an " AMD " after its first word taken out.
std::string withoutAmendment(std::string_view line) {
    std::string s(line);
    // Only " AMD" is erased, leaving the blank behind it as the separator: "TAF AMD KJFK" becomes
    // "TAF KJFK". The second case does the same after a five-letter report word.
    if (mid(s, 4, 5) == " AMD ") s.erase(3, 4);
    else if (mid(s, 6, 5) == " AMD ") s.erase(5, 4);
    return s;
}

// Reads the groups after the identifier's day and time.
void readGroups(const std::vector<std::string>& ws, std::size_t from, MetarReport& r,
                const std::string& line) {
    std::string windWord;
    std::size_t i = from;
    for (; i < ws.size(); ++i) {
        if (windGroup(ws[i], r)) {
            windWord = ws[i];
            break;
        }
        if (ws[i] == "RMK") break;
    }
    // The temperature search starts behind the wind group, or at the first group when there is no
    // wind. It stops at "RMK", while the pressure search runs to the end of the line because SLP
    // stands in the remarks.
    const std::size_t afterWind = windWord.empty() ? from : i + 1;
    for (std::size_t j = afterWind; j < ws.size() && ws[j] != "RMK"; ++j)
        if (temperatureGroup(ws[j], r)) break;
    r.pressure = pressureGroup(ws, afterWind);
    // Despite its name, this is all the text after the wind group, not just the part after "RMK";
    // without a wind it starts after the day and time.
    r.remark = textAfterWord(line, windWord.empty() ? r.dayTime : windWord);
}

}  // namespace

// Each line is parsed on its own. Nothing is returned unless it starts with a known report word
// and has a four-character identifier; missing wind or temperature leaves the placeholders set
// here.
std::optional<MetarReport> parseMetarLine(std::string_view raw) {
    const std::string line = withoutAmendment(raw);
    MetarReport r;
    if (line.starts_with("TAF ")) r.taf = true;
    else if (!line.starts_with("METAR") && !line.starts_with("SPECI")) return std::nullopt;
    const std::vector<std::string> ws = words(line);
    std::size_t i = 1;
    // The identifier follows the report word and any correction or amendment mark.
    while (i < ws.size() && (ws[i] == "COR" || ws[i] == "AMD" || ws[i] == "TAF")) ++i;
    if (i >= ws.size() || ws[i].size() != 4) return std::nullopt;
    r.identifier = ws[i];
    r.dayTime = i + 1 < ws.size() ? left(ws[i + 1], 7) : "";
    r.wind = "no wind";
    r.temperature = "t...d...";
    r.head = left(line, 5);
    readGroups(ws, i + 2, r, line);
    return r;
}

// A report without a pressure puts the slash straight after the temperature.
std::string metarEntryText(const MetarReport& r) {
    return r.wind + r.temperature + r.pressure + "/" + r.head;
}

namespace {

struct MetarCounts {
    int stations = 0, metars = 0, tafs = 0;
};

// Finds where matching may start: the first entry with "W" in column 37, or -1 when there is none,
// which makes the import read no lines.
int firstAirport(const Station& st) {
    const StationTables& t = st.tables;
    for (int i = 0; i <= t.plistCount && i < kPListCapacity; ++i)
        if (colChar(t.plist[static_cast<std::size_t>(i)], 37) == 'W') return i;
    return -1;
}

// The airport's heard-list line carries the report's text.
void heardLine(Station& st, const std::string& name, const MetarReport& r) {
    if (findInLList(st, name) < 0) addToLList(st, name);
    // The index is read from currentL after the lookup or add, so that step must come first.
    const int k = st.tables.currentL;
    if (k < 0) return;
    std::string& line = st.tables.llist[static_cast<std::size_t>(k)];
    if (line.size() < 80) line = padRight(line, 80);
    setCols(line, kHeardTextFrom, kHeardTextFrom + kHeardTextLength - 1, left(r.remark, kHeardTextLength));
}

// Writes columns 12-18 and 38-80 and leaves column 37 alone, so the entry keeps the mark
// firstAirport looks for. The padding makes sure those columns exist, and the plot is redrawn only
// while the map is showing.
void applyReport(Station& st, int index, const MetarReport& r) {
    std::string& e = st.tables.plist[static_cast<std::size_t>(index)];
    if (e.size() < 80) e = padRight(e, 80);
    setCols(e, 12, 18, fit(r.dayTime, 7));
    setCols(e, 38, 80, metarEntryText(r));
    heardLine(st, cols(e, 1, 9), r);
    if (st.exec.currentPage == page::kMap)
        DrwUnit(st, PlotLook::Usual, index, st.tables.justFilter, 0, PlotMode::Plain);
}

void applyToTable(Station& st, int start, const MetarReport& r, MetarCounts& n) {
    for (int i = start; i <= st.tables.plistCount && i < kPListCapacity; ++i) {
        // The match is on columns 1-4 alone, and the loop goes on after a hit, so every matching
        // entry from start on is updated and counted.
        if (cols(st.tables.plist[static_cast<std::size_t>(i)], 1, 4) != r.identifier) continue;
        ++(r.taf ? n.tafs : n.metars);
        ++n.stations;
        applyReport(st, i, r);
    }
}

}  // namespace

void MetarImport(Station& st) {
    std::string name = trim(askLine(st, "Enter filename for METAR text if other than METAR.TXT"));
    if (name.empty()) name = "METAR.TXT";
    InFile in;
    TrappedFile named(st, name);
    if (openTrapped(st, in, name) != 0) return;
    const int start = firstAirport(st);
    MetarCounts n;
    while (start >= 0 && !in.eof()) {
        int err = 0;
        const std::string line = in.readLine(err);
        // A read error ends the import, but reports already applied stay and the counts are still
        // shown.
        if (err != 0) break;
        if (const std::optional<MetarReport> r = parseMetarLine(rtrim(line))) applyToTable(st, start, *r, n);
    }
    in.close();
    showRow2Status(st,
                   "Updated" + strNum(n.stations) + " stations on P-List with" + strNum(n.metars) +
                       " METARs and" + strNum(n.tafs) + " TAFs.",
                   0);
}

}  // namespace zelt
