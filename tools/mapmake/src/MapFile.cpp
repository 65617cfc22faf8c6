/*
 * Turns a MapFileData into the bytes of a map file and back. writeMapFile emits eight header
 * lines, the point records in the chosen format, an end header and the labels; readMapFile takes
 * the same sections in the same order, and the eighth line decides how the records are read. Both
 * sides share the rule that a record with x = 0 opens a polyline, so a vertex must have a nonzero
 * x. encodeVertex and decodeVertex carry single vertices for the two coded formats, and
 * recordsForLine tells what a polyline will cost before it is written.
 */
#include "MapFile.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace mapmake {

// Matches without regard to case and takes an empty name as Plain. An unknown name throws, quoting
// the caller's own spelling.
MapFormat parseFormat(const std::string& name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "plain" || n.empty()) return MapFormat::Plain;
    if (n == "compressed") return MapFormat::Compressed;
    if (n == "lineformat") return MapFormat::LineFormat;
    throw MapFormatError("unknown map format \"" + name + "\" (plain, compressed or lineformat)");
}

const char* formatName(MapFormat f) {
    switch (f) {
        case MapFormat::Compressed: return "Compressed";
        case MapFormat::LineFormat: return "LineFormat";
        default: return "Plain";
    }
}

std::string numText(double v, int decimals) {
    // What would round to zero becomes zero first, which also drops its sign: -0.00003 at 4
    // decimals gives "0".
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Zeros are stripped only behind a decimal point: 12.5000 becomes 12.5 and 3.0000 becomes 3,
    // while 100 printed with no decimals keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

int recordsForLine(MapFormat f, int n) {
    if (n <= 0) return 0;
    if (f != MapFormat::LineFormat) return n + 1;
    // Pieces of at most kLineFormatMaxVertices vertices, each repeating the
    // last vertex of the piece before it.
    int pieces = 1;
    // The first piece holds 80 vertices and each further one adds 79 new ones, rounded up. 81
    // vertices give 2 pieces, so 81 + 1 repeated vertex + 2 headers = 84 records; 160 vertices
    // give 3 pieces.
    if (n > kLineFormatMaxVertices) pieces = 1 + (n - kLineFormatMaxVertices + kLineFormatMaxVertices - 2) / (kLineFormatMaxVertices - 1);
    return n + (pieces - 1) + pieces;
}

std::string encodeVertex(int x, int y) {
    // Inside these limits the first two codes run from 33 to 126 and the third from 27 to 154, so
    // no code is a line break. x = 96 gives (96 + 432) / 16 = 33 and x = 1599 gives 126.
    if (x < kCodedMinX || x > kCodedMaxX || y < kCodedMinY || y > kCodedMaxY)
        throw MapFormatError("vertex (" + std::to_string(x) + "," + std::to_string(y) +
                             ") is outside the range of the coded formats; use the plain format");
    // (320,175) shifts to (752,391). 752 = 16 x 47 + 0 and 391 = 8 x 48 + 7, so the codes are 47,
    // 48 and 27 + 0 + 7 = 34.
    int ux = x + 432, uy = y + 216;
    int c1 = ux / 16, k = ux % 16;
    int c2 = uy / 8, m = uy % 8;
    int c3 = 27 + 8 * k + m;
    std::string s;
    s += static_cast<char>(c1);
    s += static_cast<char>(c2);
    s += static_cast<char>(c3);
    return s;
}

void decodeVertex(unsigned char c1, unsigned char c2, unsigned char c3, int& x, int& y) {
    int k = (static_cast<int>(c3) - 27) / 8;
    // C++ division rounds toward zero, so a third code below 27 needs one more step down to keep m
    // within 0..7: code 20 gives k = -1 and m = 1.
    if (static_cast<int>(c3) - 27 < 0 && (static_cast<int>(c3) - 27) % 8 != 0) --k;   // INT rounds down
    int m = static_cast<int>(c3) - 8 * k - 27;
    x = 16 * static_cast<int>(c1) + k - 432;
    y = 8 * static_cast<int>(c2) + m - 216;
}

std::string writeMapFile(const MapFileData& m) {
    std::string out;
    auto line = [&](const std::string& s) { out += s; out += "\r\n"; };
    int vertices = 0, headers = 0;
    for (auto& r : m.records) (r.x == 0 ? headers : vertices)++;
    line(numText(m.originLat, 6) + ", origin latitude");
    line(numText(m.originLonW, 6) + ", origin longitude (west positive)");
    line(numText(m.scale, 3) + ", map units per degree");
    line(std::to_string(m.storedRecords()) + ", point records with headers");
    line(std::to_string(m.labels.size()) + ", labels");
    line(numText(m.tolerance, 6) + ", simplification tolerance (degrees)");
    line("0, made by mapmake");
    line(m.format == MapFormat::Plain ? std::string("Plain") : formatName(m.format));
    switch (m.format) {
        case MapFormat::Plain:
            for (size_t i = 0; i < m.records.size(); ++i) {
                const MapRecord& r = m.records[i];
                if (r.x == 0) { line("0,0"); line(std::to_string(r.y)); }
                else line(std::to_string(r.x) + "," + std::to_string(r.y));
            }
            // The end header is a header pair with y = -1. Its second line must follow, because
            // the reader consumes an attribute line after a header before it looks at y.
            line("0,-1");
            line("0");
            break;
        case MapFormat::Compressed:
            for (const MapRecord& r : m.records) {
                // The leading blank makes this line four characters long, so the reader cannot
                // take it for a three-character vertex code.
                if (r.x == 0) { line(" 0,0"); line(std::to_string(r.y)); }
                else line(encodeVertex(r.x, r.y));
            }
            line(" 0,-1");
            line("0");
            break;
        case MapFormat::LineFormat: {
            size_t i = 0;
            while (i < m.records.size()) {
                const MapRecord& h = m.records[i];
                if (h.x != 0) throw MapFormatError("LineFormat: a vertex without a header");
                size_t j = i + 1;
                std::vector<const MapRecord*> vs;
                while (j < m.records.size() && m.records[j].x != 0) vs.push_back(&m.records[j++]);
                size_t start = 0;
                // The body runs at least once, so a header without vertices still gets its line.
                do {
                    size_t end = std::min(vs.size(), start + kLineFormatMaxVertices);
                    std::string s = std::to_string(h.y) + ",";
                    for (size_t k = start; k < end; ++k) s += encodeVertex(vs[k]->x, vs[k]->y);
                    line(s);
                    if (end >= vs.size()) break;
                    // The next piece starts on the last vertex already written; otherwise the
                    // drawn line would have a gap between the pieces.
                    start = end - 1;
                } while (true);
                i = j;
            }
            line("-1,");
            break;
        }
    }
    // The text goes out unquoted, so a comma or line break in it would shift the fields for the
    // reader.
    for (const MapLabelRecord& l : m.labels)
        line(l.text + "," + numText(l.lat) + "," + numText(l.lonW) + "," + numText(l.size, 3));
    return out;
}

namespace {

// The leading number of a text up to a comma, as the station's VAL reads it.
double leadingNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    // A field that is empty or not a number counts as 0 instead of failing. stod stops at the
    // first foreign character, so "600 units" gives 600.
    try {
        size_t used = 0;
        std::string part = s.substr(i, s.find(',', i) == std::string::npos ? std::string::npos : s.find(',', i) - i);
        if (part.empty()) return 0;
        return std::stod(part, &used);
    } catch (const std::exception&) {
        return 0;
    }
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A last line without a line end still counts, while a file that ends in a line end yields no
    // extra empty line.
    if (!cur.empty()) {
        if (cur.back() == '\r') cur.pop_back();
        lines.push_back(cur);
    }
    return lines;
}

bool twoNumbers(const std::string& s, int& a, int& b) {
    size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    try {
        size_t u1 = 0, u2 = 0;
        std::string p1 = s.substr(0, comma), p2 = s.substr(comma + 1);
        double x = std::stod(p1, &u1), y = std::stod(p2, &u2);
        // Both numbers are parsed before either output is set, so a and b keep their values when
        // the result is false. Decimals are rounded to the nearest whole number.
        a = static_cast<int>(std::lround(x));
        b = static_cast<int>(std::lround(y));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

MapFileData readMapFile(const std::string& bytes) {
    auto lines = splitLines(bytes);
    if (lines.size() < 8) throw MapFormatError("map file shorter than its 8 header lines");
    MapFileData m;
    m.originLat = leadingNumber(lines[0]);
    m.originLonW = leadingNumber(lines[1]);
    m.scale = leadingNumber(lines[2]);
    m.tolerance = leadingNumber(lines[5]);
    m.formatLine = lines[7];
    // The comparison is exact, case and blanks included; other text means Plain.
    m.format = lines[7] == "Compressed" ? MapFormat::Compressed
             : lines[7] == "LineFormat" ? MapFormat::LineFormat : MapFormat::Plain;
    size_t i = 8;
    bool ended = false;
    auto need = [&](const char* what) {
        if (i >= lines.size()) throw MapFormatError(std::string("map file ends inside the lines (") + what + ")");
    };
    if (m.format == MapFormat::LineFormat) {
        while (i < lines.size()) {
            const std::string& s = lines[i++];
            size_t comma = s.find(',');
            int attr = static_cast<int>(std::lround(leadingNumber(s)));
            // Tested before the comma check, so a bare "-1" ends the records too.
            if (attr == -1) { ended = true; break; }
            if (comma == std::string::npos) throw MapFormatError("LineFormat line without a comma: " + s);
            // Splits at the first comma only, since a vertex code may itself be a comma (character
            // 44).
            std::string codes = s.substr(comma + 1);
            if (codes.size() % 3 != 0) throw MapFormatError("LineFormat line with a partial vertex code");
            m.records.push_back({0, attr});
            for (size_t k = 0; k + 2 < codes.size(); k += 3) {
                MapRecord r;
                decodeVertex(static_cast<unsigned char>(codes[k]), static_cast<unsigned char>(codes[k + 1]),
                             static_cast<unsigned char>(codes[k + 2]), r.x, r.y);
                m.records.push_back(r);
            }
        }
    } else {
        while (i < lines.size()) {
            const std::string& s = lines[i++];
            int x = 0, y = 0;
            // Length decides before content: a code can look like digits and a comma, so a
            // three-character line is taken as a vertex without trying to parse it as numbers.
            if (m.format == MapFormat::Compressed && s.size() == 3) {
                MapRecord r;
                decodeVertex(static_cast<unsigned char>(s[0]), static_cast<unsigned char>(s[1]),
                             static_cast<unsigned char>(s[2]), r.x, r.y);
                m.records.push_back(r);
                continue;
            }
            if (!twoNumbers(s, x, y)) throw MapFormatError("map line is not \"x,y\": " + s);
            if (x != 0) {
                if (m.format == MapFormat::Compressed) throw MapFormatError("Compressed line is neither a code nor a header: " + s);
                m.records.push_back({x, y});
                continue;
            }
            need("attribute line");
            // The attribute line is consumed before the end test, which leaves i on the first
            // label line once the end header is met.
            int attr = static_cast<int>(std::lround(leadingNumber(lines[i++])));
            if (y == -1) { ended = true; break; }
            m.records.push_back({0, attr});
        }
    }
    if (!ended) throw MapFormatError("map file without an end header");
    for (; i < lines.size(); ++i) {
        const std::string& s = lines[i];
        if (s.empty()) continue;
        std::vector<std::string> f;
        std::string cur;
        for (char c : s) {
            if (c == ',') { f.push_back(cur); cur.clear(); }
            else cur += c;
        }
        f.push_back(cur);
        if (f.size() < 4) throw MapFormatError("label line without text, lat, lon and size: " + s);
        MapLabelRecord l;
        // Text beyond 12 characters is cut here, although writeMapFile writes it at full length.
        // Fields after the fourth are ignored.
        l.text = f[0].substr(0, 12);
        l.lat = leadingNumber(f[1]);
        l.lonW = leadingNumber(f[2]);
        l.size = leadingNumber(f[3]);
        m.labels.push_back(l);
    }
    return m;
}

}  // namespace mapmake
