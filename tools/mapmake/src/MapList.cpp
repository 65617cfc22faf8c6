/*
 * Writes and reads map list text, and applies the rule that hands a view to one of the listed
 * maps. writeMapList and readMapList use the same layout: four head lines, notes, the marker, then
 * entry lines as entryLine builds them. chooseEntry measures a view against the size of an entry
 * in nautical miles, and entrySize computes a size that passes that same test, so the two must
 * change together.
 */
#include "MapList.h"

#include <cmath>

#include "MapFile.h"

namespace mapmake {

namespace {

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : bytes) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) {
        if (cur.back() == '\r') cur.pop_back();
        lines.push_back(cur);
    }
    return lines;
}

double leading(const std::string& s) {
    std::string part = s.substr(0, s.find(','));
    try {
        return std::stod(part);
    } catch (const std::exception&) {
        return 0;
    }
}

std::vector<std::string> fields(const std::string& s) {
    std::vector<std::string> f;
    std::string cur;
    for (char c : s) {
        if (c == ',') { f.push_back(cur); cur.clear(); }
        else cur += c;
    }
    f.push_back(cur);
    return f;
}

}  // namespace

std::string entryLine(const ListEntry& e) {
    std::string s = e.name + "," + numText(e.lat) + "," + numText(e.lonW) + "," + numText(e.size, 0);
    if (!e.comment.empty()) s += "," + e.comment;
    return s;
}

std::string writeMapList(const MapList& list) {
    std::string out;
    auto line = [&](const std::string& s) { out += s; out += "\r\n"; };
    line(numText(list.lat) + ", default latitude");
    line(numText(list.lonW) + ", default longitude (west positive)");
    line(numText(list.range, 0) + ", default range (nautical miles)");
    line("0, not used");
    for (auto& n : list.notes) line(n);
    line("* BEGIN *");
    for (auto& e : list.entries) line(entryLine(e));
    return out;
}

MapList readMapList(const std::string& bytes) {
    auto lines = splitLines(bytes);
    MapList l;
    if (lines.size() < 4) return l;
    l.lat = leading(lines[0]);
    l.lonW = leading(lines[1]);
    double r = leading(lines[2]);
    // Rounds the range down to a power of two: 1000 becomes 512. The small addend keeps an exact
    // power such as 1024 from dropping to 512 when the logarithm comes out just below 10.
    l.range = r > 0 ? std::pow(2.0, std::floor(std::log(r) / std::log(2.0) + 0.000001)) : r;
    size_t i = 4;
    while (i < lines.size() && lines[i] != "* BEGIN *") l.notes.push_back(lines[i++]);
    // Steps over the marker. Without one, the loop above has taken the remaining lines as notes
    // and no entries follow.
    if (i < lines.size()) ++i;
    for (; i < lines.size() && static_cast<int>(l.entries.size()) < kListMaxEntries; ++i) {
        const std::string& s = lines[i];
        if (s.empty() || static_cast<unsigned char>(s[0]) <= ' ' || s[0] == '*') continue;
        auto f = fields(s);
        ListEntry e;
        e.name = f[0];
        e.lat = f.size() > 1 ? leading(f[1]) : 0;
        e.lonW = f.size() > 2 ? leading(f[2]) : 0;
        e.size = f.size() > 3 ? leading(f[3]) : 0;
        if (f.size() > 4) {
            e.comment = f[4];
            // Commas inside the comment were split as well, so its pieces are joined again.
            for (size_t k = 5; k < f.size(); ++k) e.comment += "," + f[k];
        }
        l.entries.push_back(e);
    }
    return l;
}

int chooseEntry(const MapList& list, double viewLat, double viewLonW, double range) {
    int chosen = 1;
    double c = cosDeg(viewLat);
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const ListEntry& e = list.entries[i];
        // An entry matches if the centre offset plus the range stays strictly below its size on
        // both axes. Later matches overwrite earlier ones.
        if (std::fabs(viewLonW - e.lonW) * 45 * c + range < e.size &&
            std::fabs(viewLat - e.lat) * 60 + range < e.size)
            chosen = static_cast<int>(i) + 1;
    }
    return chosen;
}

double entrySize(const Box& area, double maxRange) {
    double hh = (area.north - area.south) / 2, hw = (area.east - area.west) / 2;
    double nearEquator = (area.south <= 0 && area.north >= 0) ? 0
                       : std::min(std::fabs(area.south), std::fabs(area.north));
    // For a box 10 degrees high and 20 wide across the equator and maxRange 64: max(60 x 5, 45 x
    // 10) = 450, and 64 + 450 + 1 = 515.
    double reach = std::max(60 * hh, 45 * cosDeg(nearEquator) * hw);
    return std::ceil(maxRange + reach + 1);
}

std::string mapPathOf(const std::string& entryName) {
    std::string n = entryName;
    while (!n.empty() && n.back() == ' ') n.pop_back();
    // Searching from the third character skips the dots of a leading "..", so "..\X" still gets
    // its extension.
    size_t dot = n.find('.', 2);
    if (dot == std::string::npos) n += ".MAP";
    bool own = (n.size() >= 2 && n[1] == ':') || (!n.empty() && n[0] == '\\') || n.rfind("..", 0) == 0;
    for (char& c : n) if (c == '\\') c = '/';
    return own ? n : "MAPS/" + n;
}

}  // namespace mapmake
