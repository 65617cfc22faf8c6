// Position reports into station entries; grid squares; the position text.
#include "decode/PositionDecode.h"

#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/Telemetry.h"
#include "decode/WeatherDecode.h"
#include "exec/AllPage.h"
#include "exec/TimeStamps.h"
#include "stations/LatestPage.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {


bool oneOf(char c, std::string_view set) { return c != 0 && set.find(c) != std::string_view::npos; }

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

int code(char c) { return static_cast<unsigned char>(c); }

// The text without its trailing blanks, as a view.
std::string_view trimmedView(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

// The last n characters (all of them when shorter), as a view.
std::string_view lastChars(std::string_view s, int n) {
    if (n <= 0) return {};
    return static_cast<std::size_t>(n) >= s.size() ? s : s.substr(s.size() - static_cast<std::size_t>(n));
}

// Text from position `from` (counted from 1) to the end, as a view.
std::string_view fromPos(std::string_view s, int from) {
    if (from < 1) from = 1;
    return static_cast<std::size_t>(from) > s.size() ? std::string_view() : s.substr(static_cast<std::size_t>(from) - 1);
}

// Degrees and minutes of a magnitude: "dddmm.hh" into out[0..7], the
// minutes rounded to hundredths and carried into the degrees when they
// reach 60.
void degreesMinutes(double value, char* out) {
    double a = std::fabs(value);
    if (!std::isfinite(a)) a = 0;
    if (a > 999) a = 999;  // three degree digits at most, whatever the caller passes
    long deg = static_cast<long>(std::floor(a));
    long hundredths = roundHalfEven((a - static_cast<double>(deg)) * 6000.0);
    if (hundredths >= 6000) {
        deg += 1;
        hundredths -= 6000;
    }
    if (hundredths < 0) hundredths = 0;
    deg %= 1000;
    out[0] = static_cast<char>('0' + deg / 100);
    out[1] = static_cast<char>('0' + deg / 10 % 10);
    out[2] = static_cast<char>('0' + deg % 10);
    out[3] = static_cast<char>('0' + hundredths / 1000);
    out[4] = static_cast<char>('0' + hundredths / 100 % 10);
    out[5] = '.';
    out[6] = static_cast<char>('0' + hundredths / 10 % 10);
    out[7] = static_cast<char>('0' + hundredths % 10);
}

// The grid-square forms of a report that is not a valid uncompressed position.
void decodeGrid(Station& st) {
    Packet& p = st.decode.pkt;
    StationTables& t = st.tables;
    const std::string& L = p.line;
    const std::string_view info = fromPos(L, p.K + 1);

    int offset = colChar(info, 8) == ']' ? 9 : colChar(info, 6) == ']' ? 7 : 0;
    const int prefixLen = (colChar(info, 1) == ']' && colChar(info, 3) == '[') ? 3 : 0;
    const bool fromDest =
        prefixLen > 0 || on(st.settings.spaceFormat) || st.exec.sw.meteorScatter;
    if (fromDest) offset = 1;
    if (offset == 0) return;
    const int s = fromDest ? p.S : p.K;

    std::string pos = gridToPosition(st, L, s, p.name);
    if (pos.empty()) return;
    // Name, blank, the grid's 8 characters (blank-padded), the position, "/"
    // and the information field after the symbol prefix.
    std::string& rec = t.newRecord;
    rec.assign(p.name, 0, 9);
    rec.resize(9, ' ');
    rec += ' ';
    const std::string_view grid = fromPos(L, s + 1).substr(0, 8);
    rec += grid;
    rec.append(8 - grid.size(), ' ');
    rec += pos;
    rec += '/';
    rec += fromPos(info, 1 + prefixLen);
    rec.resize(kRecordWidth, ' ');
    if (prefixLen > 0) rec[36] = colChar(info, 2);

    ReportArgs a;
    a.line = L;
    a.type = colChar(info, 1);
    a.name = p.name;
    a.commentStart = fromDest ? p.S : p.K;
    a.commentOffset = offset;
    a.object = p.objectFlag;
    finishReport(st, a);
}

}  // namespace

std::string positionText(double lat, double lon) {
    if (!std::isfinite(lat)) lat = 0;
    if (!std::isfinite(lon)) lon = 0;
    const char ns = lat >= 0 ? 'N' : 'S';
    char ew = lon >= 0 ? 'W' : 'E';
    if (lon > 180) {
        lon = 360 - lon;
        ew = 'E';
    }
    // ddmm.hhN/dddmm.hhW: the latitude drops its first degree digit.
    char text[18];
    char latText[8];
    degreesMinutes(lat, latText);
    std::copy(latText + 1, latText + 8, text);
    text[7] = ns;
    text[8] = '/';
    degreesMinutes(lon, text + 9);
    text[17] = ew;
    return std::string(text, sizeof text);
}

std::string gridToPosition(Station& st, std::string_view line, int start, std::string_view name9) {
    st.trap.location = "Inside parseGdSq";
    char g[8] = {'[', 'J', 'J', '5', '5', 'L', 'L', ']'};
    const std::string_view text = fromPos(line, start + 1).substr(0, 8);
    for (std::size_t i = 0; i < text.size(); ++i) g[i] = upperChar(text[i]);
    // The name's first four characters, blank-padded.
    char n[4] = {' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < 4 && i < name9.size(); ++i) n[i] = name9[i];

    double lon = 180 - 20.0 * (code(g[1]) - 'A');
    double lat = 10.0 * (code(g[2]) - 'A') - 90;
    bool valid = false;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (isDigit(g[3]) && isDigit(g[4])) {
        lon -= 2.0 * (g[3] - '0');
        lat += g[4] - '0';
        valid = true;
    }
    const bool six = g[5] != ']';
    if (six) {
        lon = lon - 5.0 * (code(g[5]) - 'A') / 60 - 0.02;
        lat = lat + 2.5 * (code(g[6]) - 'A') / 60 + 0.01;
        lon -= (code(n[2]) + code(n[3]) - 110) / 1200.0;
        lat += (code(n[0]) + code(n[1]) - 110) / 2400.0;
    } else {
        lon = lon - 0.5 - (code(n[2]) + code(n[3]) - 96) / 32.0;
        lat += (code(n[0]) + code(n[1]) - 110) / 96.0;
    }
    std::string P;
    if (valid && std::fabs(lat) < 90 && std::fabs(lon) < 180) {
        P = positionText(lat, lon);
        cwAnnounce(st, std::string_view(g + 1, 4));
        if (six) {
            P[6] = ' ';
            P[16] = ' ';
        } else {
            P[5] = P[6] = ' ';
            P[15] = P[16] = ' ';
            P[4] = P[14] = '.';
        }
    }
    st.trap.location = "GS done";
    return P;
}

void decodePosition(Station& st) {
    DecodeState& d = st.decode;
    Packet& p = d.pkt;
    StationTables& t = st.tables;
    d.tag = "ZEL:";

    std::string& L = p.line;
    const int K = p.K;
    d.reportText.assign(fromPos(L, K + 1));
    d.llistRefresh = true;
    d.alarmCode = 0;

    // "!" and "=" reports get the current time stamp in front of the position.
    char D = colChar(d.reportText, 1);
    int X = instr(L, "!", std::max(K, 1));
    if (X > 0 && X - K <= 23) D = '!';
    if (D == '=') X = K + 1;
    if (X > 0 && colChar(L, X + 5) == '.' && colChar(L, X + 15) == '.') {
        // Positions K + 1 to X give way to the type and the time stamp.
        const std::string head = D + st.exec.utcStamp;
        L.replace(static_cast<std::size_t>(K), static_cast<std::size_t>(X - K), head);
    }

    const std::string_view info = fromPos(L, K + 1);
    const bool valid = oneOf(upperChar(colChar(info, 16)), "NS") &&
                       oneOf(upperChar(colChar(info, 26)), "EW") && oneOf(colChar(info, 8), "zh/");
    if (valid && oneOf(D, "@=*-/!")) {
        ReportArgs a;
        a.line = L;
        a.type = D;
        a.prefix.assign(info.substr(0, 8));
        a.name = p.name;
        a.commentStart = K;
        a.commentOffset = 28;
        a.object = p.objectFlag;
        std::string& rec = t.newRecord;
        rec.assign(fit(p.name, 9));
        rec += ' ';
        rec += D;
        rec += info.substr(1);
        rec.resize(kRecordWidth, ' ');
        if (colChar(rec, 41) == '/') a.commentOffset = 36;
        const char sym = colChar(rec, 37);
        if (sym == '_' || sym == 'W') {
            if (oneOf(colChar(rec, 45), "t/g") || t.current < 1)
                d.alarmCode = weatherAlarmTest(st, rec, d.alarmCode);
            else
                std::fill(rec.begin() + 37, rec.end(), ' ');
        }
        if (d.alarmCode == 12 && t.current >= 0)
            setColChar(t.plist[static_cast<std::size_t>(t.current)], 10, 'A');
        a.alarmCode = d.alarmCode;
        finishReport(st, a);
    } else if (oneOf(colChar(info, 1), "[]") || on(st.settings.spaceFormat) ||
               st.exec.sw.meteorScatter) {
        decodeGrid(st);
    }
    updateLatest(st);
}

void finishReport(Station& st, const ReportArgs& a) {
    DecodeState& d = st.decode;
    StationTables& t = st.tables;
    st.trap.location = "finish";
    // The dispatch has found the station already; look again only when the
    // current entry is not the one named.
    const int cur = t.current;
    const std::string name = fit(a.name, 9);
    const bool known =
        cur >= 0 ? cur < kPListRecords &&
                       std::string_view(t.plist[static_cast<std::size_t>(cur)]).substr(0, 9) == name
                 : d.foundName == name;
    if (!known) findStation(st, name);
    if (a.type == '-' && t.current == -1) {
        d.tag = "Kll:";
        return;
    }
    // A record the commit would discard never creates an entry.
    const std::string_view body = fromPos(t.newRecord, 11).substr(0, 26);
    for (char c : body)
        if (c == '%' || c == '&') return;

    t.commitRequest = true;
    d.tag = "Pos:";
    const std::string_view comment = fromPos(a.line, a.commentStart + a.commentOffset);
    const int clen = static_cast<int>(comment.size());
    if (t.current == -1) {
        addStation(st, name);
        // The first report replaces the new-entry template from column 38 on.
        if (t.current >= 0) setCols(t.plist[static_cast<std::size_t>(t.current)], 38, 80, "");
    }
    if (a.alarmCode == 12) t.alarm = t.current;
    if (d.pkt.statusAlarm && t.current >= 0) {
        // A priority or emergency status marks the entry, new or not.
        t.alarm = t.current;
        setColChar(t.plist[static_cast<std::size_t>(t.current)], 10, 'A');
    }

    d.llistRefresh = false;
    if (!a.object && t.currentL >= 0) {
        std::string& line = t.llist[static_cast<std::size_t>(t.currentL)];
        const std::string_view trimmed = trimmedView(line);
        // The last comment-length characters of prefix + comment are the comment.
        const bool isNew = lastChars(trimmed, 3) == "NEW";
        const bool same = lastChars(trimmed, clen) == comment;
        if (isNew) {
            d.reportText.assign(a.prefix);
            d.reportText += comment;
            d.llistRefresh = true;
        }
        if (same) setCols(line, 11, 17, st.exec.utcStamp);
    }
}

void updateLatest(Station& st) {
    DecodeState& d = st.decode;
    Packet& p = d.pkt;
    StationTables& t = st.tables;
    st.trap.location = "doltst";
    if (t.currentL < 0 || !d.llistRefresh || p.objectFlag) return;
    std::string& line = t.llist[static_cast<std::size_t>(t.currentL)];
    const std::string& W = d.reportText;

    const int n = static_cast<int>(p.line.size()) - p.K;
    const bool unchanged = lastChars(W, n) == lastChars(trimmedView(line), n);
    d.tag = "BCN:";
    line.assign(fit(p.name, 9));
    line += ' ';
    line += st.exec.localStamp;
    line += W;
    line.resize(kRecordWidth, ' ');
    if (!unchanged && st.settings.dxMode == 0) {
        const bool raw = on(st.settings.spaceFormat) || st.exec.sw.meteorScatter;
        char kind = raw ? '>' : colChar(W, 1);
        if (kind == '@' || kind == ':' || kind == 'T') kind = '>';
        if (kind == '>' || st.settings.otherFilter == 0) {
            appendAllLine(st, raw ? std::string_view(p.line) : trimmedView(line));
            cwReadAllLine(st);
            d.tag = "New:";
        }
    }
    if (!unchanged) reprintLatestLine(st, t.currentL, " Bcn");
    const AllPageState& all = st.allPage;
    if (all.count >= 1 && all.count < kAllLines &&
        cols(all.lines[static_cast<std::size_t>(all.count)], 18, 19) == "T#" &&
        st.exec.currentPage == page::kTelemetry)
        refreshTelemetryPage(st);
}

std::string defaultSymbolForName(Station& st, std::string_view name9) {
    const std::string name = fit(name9, 9);
    int dash = instr(name, "-");
    double n = dash > 0 ? val(mid(name, dash + 1, 2)) : val(left(name, 2));
    const std::string& table = st.decode.ssidSymbols;
    if (n >= 1 && n <= static_cast<double>(table.size()))
        return std::string("/") + table[static_cast<std::size_t>(n) - 1];
    return "//";
}

std::string defaultSymbol(Station& st, int stationIndex, int llistIndex) {
    const StationTables& t = st.tables;
    if (stationIndex == 0) {
        const std::string& own = t.plist[0];
        return std::string(1, colChar(own, 27)) + colChar(own, 37);
    }
    std::string name = (stationIndex > 0 && stationIndex < kPListRecords)
                           ? cols(t.plist[static_cast<std::size_t>(stationIndex)], 1, 9)
                           : st.decode.pkt.name;
    std::string symbol = defaultSymbolForName(st, name);
    if (llistIndex > 0 && llistIndex < kLListLines) {
        const std::string& line = t.llist[static_cast<std::size_t>(llistIndex)];
        if (colChar(line, 18) == '{') {
            if (colChar(line, 20) == '}') symbol = std::string("/") + colChar(line, 19);
            else if (colChar(line, 21) == '}') symbol = cols(line, 19, 20);
        }
    }
    return symbol;
}

}  // namespace zelt
