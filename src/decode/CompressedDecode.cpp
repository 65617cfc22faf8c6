// Compressed position reports rewritten into the plain position form.
#include "decode/CompressedDecode.h"

#include <algorithm>
#include <cmath>

#include "core/Record.h"
#include "core/Station.h"
#include "decode/PositionDecode.h"

namespace zelt {

namespace {

constexpr int kLength = 13;          // table, 4 + 4 position characters, symbol, "cs", "T"
constexpr double kLatScale = 380926;   // base-91 units to a degree of latitude
constexpr double kLonScale = 190463;   // and of longitude
constexpr int kBase = 91;
constexpr char kFirst = '!';         // the base-91 digits run from "!" to "{"
constexpr char kLast = '{';
constexpr int kItemNameFrom = 5;     // an item's name has 3 to 9 characters,
constexpr int kItemNameTo = 11;      // ended by "!" or "_"

constexpr int kVekReportClass = 99;  // the header parser's class of a Vek report
constexpr std::string_view kRemoteWord = "!ZEL";

int code(char c) { return static_cast<unsigned char>(c); }

bool base91(char c) { return c >= kFirst && c <= kLast; }

// The table character as the station stores it: "a".."j" stand for the
// overlay digits "0".."9"; none for a character that is no table.
char tableOf(char c) {
    if (c == '/' || c == '\\' || (c >= 'A' && c <= 'Z')) return c;
    if (c >= 'a' && c <= 'j') return static_cast<char>('0' + (c - 'a'));
    return 0;
}

// Four base-91 digits from column `from`; -1 when one of them is none.
long base91Value(std::string_view s, int from) {
    long v = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = colChar(s, from + i);
        if (!base91(c)) return -1;
        v = v * kBase + (code(c) - code(kFirst));
    }
    return v;
}

// The "cs" characters read by the compression type: an altitude when its
// bits 3-4 say the position came from a GPS fix sentence with one, else a
// range ("{") or course and speed; blank: nothing.
void readExtra(CompressedReport& r, char c, char s, char t) {
    if (c == ' ' || !base91(c) || !base91(s)) return;
    const int cv = code(c) - code(kFirst);
    const int sv = code(s) - code(kFirst);
    if (base91(t) && (((code(t) - code(kFirst)) >> 3) & 3) == 2) {
        r.extra = CompressedExtra::Altitude;
        r.altitude = std::pow(1.002, cv * kBase + sv);
    } else if (c == '{') {
        r.extra = CompressedExtra::Range;
        r.range = 2 * std::pow(1.08, sv);
    } else {
        r.extra = CompressedExtra::CourseSpeed;
        r.course = cv * 4;
        r.speed = std::pow(1.08, sv) - 1;
    }
}

// A whole number in `width` digits with leading zeros, held to what fits.
std::string digits(double value, int width) {
    const long most = static_cast<long>(std::pow(10, width)) - 1;
    long v = std::isfinite(value) ? std::lround(std::clamp(value, 0.0, static_cast<double>(most))) : 0;
    std::string text = std::to_string(v);
    return std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(text.size(), width), '0') + text;
}

// A time stamp "ddhhmm" + "z", "h" or "/" ending in column `last`.
bool stamped(std::string_view info, int last) {
    const char z = colChar(info, last);
    return z == 'z' || z == 'h' || z == '/';
}

// The item's name end: the first "!" in columns 5-11, else the first "_"
// there (a killed item; a name may hold a "_" itself).
int itemPositionStart(std::string_view info) {
    for (const char end : {'!', '_'}) {
        for (int c = kItemNameFrom; c <= kItemNameTo; ++c)
            if (colChar(info, c) == end) return c + 1;
    }
    return 0;
}

// An object's name, state and time stamp, with the ";" (from column 1) or
// without it (from column 0).
int objectPositionStart(std::string_view info, int from) {
    const char state = colChar(info, from + 10);
    return (state == '*' || state == '_') && stamped(info, from + 17) ? from + 18 : 0;
}

}  // namespace

int compressedStart(std::string_view info) {
    int start = 0;
    switch (colChar(info, 1)) {
        case '!':
        case '=': start = 2; break;
        case '/':
        case '@': start = stamped(info, 8) ? 9 : 0; break;
        case ';': start = objectPositionStart(info, 1); break;
        case ')': start = itemPositionStart(info); break;
        default: start = objectPositionStart(info, 0); break;
    }
    if (start == 0 || tableOf(colChar(info, start)) == 0) return 0;
    return static_cast<int>(info.size()) >= start + kLength - 1 ? start : 0;
}

std::optional<CompressedReport> parseCompressed(std::string_view position) {
    if (static_cast<int>(position.size()) < kLength) return std::nullopt;
    CompressedReport r;
    r.table = tableOf(colChar(position, 1));
    const long y = base91Value(position, 2);
    const long x = base91Value(position, 6);
    if (r.table == 0 || y < 0 || x < 0) return std::nullopt;
    r.lat = 90 - static_cast<double>(y) / kLatScale;
    r.lon = 180 - static_cast<double>(x) / kLonScale;  // west positive
    // The largest digits reach a little beyond the poles and the date line.
    if (std::fabs(r.lat) > 90 || std::fabs(r.lon) > 180) return std::nullopt;
    r.symbol = colChar(position, 10);
    readExtra(r, colChar(position, 11), colChar(position, 12), colChar(position, 13));
    r.rest = fromCol(position, kLength + 1);
    return r;
}

std::string plainPosition(const CompressedReport& r) {
    std::string text = positionText(r.lat, r.lon);
    text[8] = r.table;  // in place of the "/" between latitude and longitude
    text += r.symbol;
    switch (r.extra) {
        case CompressedExtra::CourseSpeed:
            text += digits(r.course, 3) + "/" + digits(r.speed, 3);
            // The heard list takes the character after "ccc/sss" for a
            // separator: a text that follows at once keeps its first letter.
            if (!r.rest.empty() && r.rest.front() != ' ' && r.rest.front() != '/') text += ' ';
            break;
        case CompressedExtra::Range: text += "RNG" + digits(r.range, 4); break;
        case CompressedExtra::Altitude: text += "/A=" + digits(r.altitude, 6); break;
        case CompressedExtra::None: break;
    }
    text += r.rest;
    return text;
}

std::optional<std::string> rewriteCompressedField(std::string_view info) {
    const int start = compressedStart(info);
    if (start == 0) return std::nullopt;
    const std::optional<CompressedReport> r = parseCompressed(fromCol(info, start));
    if (!r) return std::nullopt;
    std::string field(colsView(info, 1, start - 1));
    field += plainPosition(*r);
    return field;
}

void rewriteCompressed(Station& st) {
    Packet& p = st.decode.pkt;
    // A Vek report is rewritten already (its field may hold no position but
    // its status text after the stamp), and the station's own remote-control
    // word "!ZEL" starts a text even when it is no command.
    if (p.reportClass == kVekReportClass) return;
    const std::string_view info = fromCol(p.line, p.K + 1);
    if (info.starts_with(kRemoteWord)) return;
    std::optional<std::string> field = rewriteCompressedField(info);
    if (!field) return;
    p.line.resize(static_cast<std::size_t>(p.K));
    p.line += *field;
}

}  // namespace zelt
