/*
 * Turns hand-written text tables into the lines of two data files, fixed-column CAP grid records
 * and comma-separated DX calls, and reads a grid record back. Both table parsers take their lines
 * from one filter and throw InputError at the first bad line, so a caller gets a whole table or
 * nothing. Nothing is kept between calls.
 */
#include "Extras.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "MapFile.h"

namespace mapmake {

namespace {

// A value right-justified in `width` characters with as many decimals as fit,
// or "" when it cannot be written exactly enough (to 0.01 degree).
std::string fitted(double v, int width) {
    // Two decimals are tried first, then fewer: in 5 characters 39.5 becomes "39.50", while 104.5
    // needs 6 that way and becomes "104.5".
    for (int dec = 2; dec >= 0; --dec) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%*.*f", width, dec, v);
        std::string s = buf;
        // The printf width is only a minimum, so a longer result must be caught by its size. The
        // second test refuses lost precision: 104.25 in 5 characters would read 104.2, so the
        // result is "".
        if (static_cast<int>(s.size()) == width && std::fabs(std::stod(s) - v) < 0.005) return s;
    }
    return "";
}

std::vector<std::string> tableLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t a = line.find_first_not_of(" \t");
        // A # starts a comment only as the first non-blank character; later in a line it is data.
        if (a == std::string::npos || line[a] == '#') continue;
        out.push_back(line.substr(a));
    }
    return out;
}

}  // namespace

std::vector<CapGrid> parseCapGridTable(const std::string& text) {
    std::vector<CapGrid> out;
    for (auto& line : tableLines(text)) {
        std::istringstream in(line);
        CapGrid g;
        if (!(in >> g.name >> g.north >> g.westW >> g.columns >> g.rows))
            throw InputError("CAP grid table: bad line: " + line);
        // Whatever follows the five fields is the note, which may hold spaces or be absent.
        std::getline(in, g.note);
        size_t a = g.note.find_first_not_of(' ');
        g.note = a == std::string::npos ? "" : g.note.substr(a);
        out.push_back(g);
    }
    return out;
}

std::string capGridRecord(const CapGrid& g) {
    if (g.name.empty() || g.name.size() > 6) throw InputError("CAP grid name must have 1 to 6 characters: " + g.name);
    if (g.columns < 1 || g.columns > 99 || g.rows < 1 || g.rows > 99)
        throw InputError("CAP grid " + g.name + ": columns and rows are 1 to 99");
    std::string lat = fitted(g.north, 5), lon = fitted(g.westW, 5);
    if (lat.empty() || lon.empty()) throw InputError("CAP grid " + g.name + ": edges do not fit 5 characters");
    char buf[64];
    // These widths put the fields at columns 1-6, 8-12, 14-18, 20-21 and 23-24, which
    // parseCapGridRecord relies on. The checks above keep any field from outgrowing its width and
    // shifting the rest.
    std::snprintf(buf, sizeof buf, "%-6s %s %s %2d %2d", g.name.c_str(), lat.c_str(), lon.c_str(), g.columns, g.rows);
    return buf;
}

std::string capGridFile(const std::vector<CapGrid>& grids) {
    std::string out;
    for (auto& g : grids) out += capGridRecord(g) + "\r\n";
    return out;
}

CapGrid parseCapGridRecord(const std::string& r) {
    CapGrid g;
    // Columns count from 1 and include both ends. A field beyond the end of a short record is
    // empty, which makes the number conversions below throw.
    auto field = [&](size_t from, size_t to) { return from - 1 < r.size() ? r.substr(from - 1, to - from + 1) : std::string(); };
    g.name = field(1, 6);
    while (!g.name.empty() && g.name.back() == ' ') g.name.pop_back();
    try {
        g.north = std::stod(field(8, 12));
        g.westW = std::stod(field(14, 18));
        g.columns = std::stoi(field(20, 21));
        g.rows = std::stoi(field(23, 24));
    } catch (const std::exception&) {
        throw InputError("CAP grid record with a bad field: " + r);
    }
    return g;
}

std::vector<DxCall> resolveDxTable(const std::string& text, const std::vector<City>& cities) {
    std::vector<DxCall> out;
    for (auto& line : tableLines(text)) {
        std::istringstream in(line);
        std::string callText, iso;
        if (!(in >> callText >> iso)) throw InputError("DX table: bad line: " + line);
        // A comma would split the output row, and END marks the last row in dxCallsFile.
        if (callText.find(',') != std::string::npos || callText == "END")
            throw InputError("DX table: a text may not hold a comma or be END: " + line);
        std::string rest;
        std::getline(in, rest);
        size_t a = rest.find_first_not_of(' ');
        rest = a == std::string::npos ? "" : rest.substr(a);
        while (!rest.empty() && rest.back() == ' ') rest.pop_back();
        DxCall d;
        d.text = callText;
        if (!rest.empty() && rest[0] != '@') {
            std::istringstream nums(rest);
            double lat, lon;
            if (!(nums >> lat >> lon)) throw InputError("DX table: bad position: " + line);
            d.lat = lat;
            // The table gives longitude positive east, the result positive west: -104.5 becomes
            // 104.5.
            d.lonW = -lon;
        } else {
            std::string place = rest.empty() ? "" : rest.substr(1);
            const City* best = nullptr;
            for (const City& c : cities) {
                if (c.country != iso) continue;
                bool fits = place.empty() ? c.feature == "PPLC" : c.name == place;
                // On equal populations the city listed first stays.
                if (fits && (!best || c.population > best->population)) best = &c;
            }
            // Only a missing place name falls back like this; a named place that isn't found is an
            // error.
            if (!best && place.empty())   // no capital listed: the largest place
                for (const City& c : cities)
                    if (c.country == iso && (!best || c.population > best->population)) best = &c;
            if (!best) throw InputError("DX table: no place " + (place.empty() ? std::string("(capital)") : place) +
                                        " in country " + iso + ": " + line);
            d.lat = best->pos.lat;
            d.lonW = -best->pos.lon;
        }
        out.push_back(d);
    }
    return out;
}

std::string dxCallsFile(const std::vector<DxCall>& calls) {
    std::string out;
    for (auto& d : calls) out += d.text + "," + numText(d.lat, 2) + "," + numText(d.lonW, 2) + "\r\n";
    // The END row is written even when there are no calls.
    out += "END,0,0\r\n";
    return out;
}

}  // namespace mapmake
