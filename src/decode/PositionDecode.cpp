// Position reports into station entries; grid squares; the position text.
#include "decode/PositionDecode.h"

#include <algorithm>
#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/Telemetry.h"
#include "decode/WeatherDecode.h"
#include "exec/AllPage.h"
#include "exec/TimeStamps.h"
#include "maps/SymbolClass.h"
#include "stations/LatestPage.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

int code(char c) { return static_cast<unsigned char>(c); }

// How a received field is read: its type character and, for the forms that
// take the time of reception, the column of the "!" or "=" that the position
// follows (0 when the field keeps its own time stamp).
struct ReportForm {
    char type = ' ';
    int stampAt = 0;
};

ReportForm formOf(std::string_view info) {
    ReportForm f{colChar(info, 1), 0};
    const int bang = instr(info, "!");
    if (bang > 0 && bang <= 23) f.type = '!';
    const int at = f.type == '=' ? 1 : bang;
    if (at > 0 && colChar(info, at + 5) == '.' && colChar(info, at + 15) == '.') f.stampAt = at;
    return f;
}

// The fields of an uncompressed report read in the form given. The position
// starts at column 9 of the field as stored: after the type and the time
// stamp as sent, or after the "!" or "=" where the report takes the time of
// reception.
std::optional<PositionReport> readPosition(std::string_view info, const ReportForm& form) {
    if (!oneOf("@=*-/!", form.type)) return std::nullopt;
    const bool stamped = form.stampAt > 0;
    if (!stamped && !oneOf("zh/", colChar(info, 8))) return std::nullopt;
    const std::string_view body = stamped ? fromCol(info, form.stampAt + 1) : fromCol(info, 9);
    if (!oneOf("NS", upperChar(colChar(body, 8))) || !oneOf("EW", upperChar(colChar(body, 18))))
        return std::nullopt;
    PositionReport r;
    r.type = form.type;
    r.sentType = stamped ? form.type : colChar(info, 1);
    if (!stamped) r.stamp = colsView(info, 2, 8);
    r.latitude = colsView(body, 1, 8);
    r.table = colChar(body, 9);
    r.longitude = colsView(body, 10, 18);
    r.symbol = colChar(body, 19);
    r.comment = fromCol(body, 20);
    return r;
}

// The packet line as the later steps read it: where the report takes the
// time of reception, its type and the stamp replace the text up to the "!"
// or "=".
void stampOnReceipt(Packet& p, const ReportForm& form, std::string_view utcStamp) {
    if (form.stampAt == 0) return;
    std::string head(1, form.type);
    head += utcStamp;
    p.line.replace(static_cast<std::size_t>(p.K), static_cast<std::size_t>(form.stampAt), head);
}

// A weather station's entry: the alarm test when its report carries the
// weather fields (or it is new), else the weather tail of the entry stays.
void weatherTail(Station& st, std::string& rec, char symbol) {
    if (symbol != '_' && symbol != 'W') return;
    DecodeState& d = st.decode;
    if (oneOf("t/g", colChar(rec, 45)) || st.tables.current < 1)
        d.alarmCode = weatherAlarmTest(st, rec, d.alarmCode);
    else
        setCols(rec, 38, kRecordWidth, "");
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
    const std::string_view info = fromCol(L, p.K + 1);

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
    const std::string_view grid = colsView(L, s + 1, s + 8);
    rec += grid;
    rec.append(8 - grid.size(), ' ');
    rec += pos;
    rec += '/';
    rec += fromCol(info, 1 + prefixLen);
    rec.resize(kRecordWidth, ' ');
    if (prefixLen > 0) setColChar(rec, 37, colChar(info, 2));

    ReportArgs a;
    a.type = colChar(info, 1);
    a.name = p.name;
    a.comment = fromCol(L, s + offset);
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
    // The grid's 8 characters, upper case, over the default "[JJ55LL]".
    char g[8] = {'[', 'J', 'J', '5', '5', 'L', 'L', ']'};
    const std::string_view text = colsView(line, start + 1, start + 8);
    std::transform(text.begin(), text.end(), g, upperChar);
    const std::string_view grid(g, sizeof g);
    // The name's first four characters, blank-padded.
    char n[4] = {' ', ' ', ' ', ' '};
    const std::string_view head = colsView(name9, 1, 4);
    std::copy(head.begin(), head.end(), n);
    const std::string_view call(n, sizeof n);
    const auto at = [](std::string_view s, int c) { return code(colChar(s, c)); };

    double lon = 180 - 20.0 * (at(grid, 2) - 'A');
    double lat = 10.0 * (at(grid, 3) - 'A') - 90;
    bool valid = false;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (isDigit(colChar(grid, 4)) && isDigit(colChar(grid, 5))) {
        lon -= 2.0 * (at(grid, 4) - '0');
        lat += at(grid, 5) - '0';
        valid = true;
    }
    const bool six = colChar(grid, 6) != ']';
    if (six) {
        lon = lon - 5.0 * (at(grid, 6) - 'A') / 60 - 0.02;
        lat = lat + 2.5 * (at(grid, 7) - 'A') / 60 + 0.01;
        lon -= (at(call, 3) + at(call, 4) - 110) / 1200.0;
        lat += (at(call, 1) + at(call, 2) - 110) / 2400.0;
    } else {
        lon = lon - 0.5 - (at(call, 3) + at(call, 4) - 96) / 32.0;
        lat += (at(call, 1) + at(call, 2) - 110) / 96.0;
    }
    std::string P;
    if (valid && std::fabs(lat) < 90 && std::fabs(lon) < 180) {
        P = positionText(lat, lon);
        cwAnnounce(st, colsView(grid, 2, 5));
        // The hundredths a grid cannot give are blanked: the last digit
        // for a six-character grid, both for a four-character one.
        if (six) {
            setColChar(P, 7, ' ');
            setColChar(P, 17, ' ');
        } else {
            setCols(P, 5, 7, ".  ");
            setCols(P, 15, 17, ".  ");
        }
    }
    st.trap.location = "GS done";
    return P;
}

std::string_view PositionReport::freeText() const {
    return colChar(comment, 4) == '/' ? fromCol(comment, 9) : comment;
}

std::optional<PositionReport> parsePosition(std::string_view info) {
    return readPosition(info, formOf(info));
}

void applyPosition(Station& st, const PositionReport& r) {
    DecodeState& d = st.decode;
    const Packet& p = d.pkt;
    StationTables& t = st.tables;
    const std::string_view stamp = r.stamp.empty() ? std::string_view(st.exec.utcStamp) : r.stamp;

    std::string& rec = t.newRecord;
    rec.assign(p.name, 0, 9);
    rec.resize(9, ' ');
    rec += ' ';
    rec += r.type;
    rec += stamp;
    rec += r.latitude;
    rec += r.table;
    rec += r.longitude;
    rec += r.symbol;
    rec += r.comment;
    rec.resize(kRecordWidth, ' ');
    weatherTail(st, rec, r.symbol);
    if (d.alarmCode == 12 && t.current >= 0)
        setColChar(t.plist[static_cast<std::size_t>(t.current)], 10, 'A');

    ReportArgs a;
    a.type = r.type;
    a.prefix.assign(1, r.sentType);
    a.prefix += stamp;
    a.name = p.name;
    a.comment = r.freeText();
    a.alarmCode = d.alarmCode;
    a.object = p.objectFlag;
    finishReport(st, a);
}

void decodePosition(Station& st) {
    DecodeState& d = st.decode;
    Packet& p = d.pkt;
    d.tag = "ZEL:";
    const std::string_view received = fromCol(p.line, p.K + 1);
    d.reportText.assign(received);
    d.llistRefresh = true;
    d.alarmCode = 0;

    const ReportForm form = formOf(received);
    const std::optional<PositionReport> report = readPosition(received, form);
    if (report) applyPosition(st, *report);
    // The report's views end here: the line takes the stamp of reception.
    stampOnReceipt(p, form, st.exec.utcStamp);
    if (!report && (oneOf("[]", colChar(fromCol(p.line, p.K + 1), 1)) ||
                    on(st.settings.spaceFormat) || st.exec.sw.meteorScatter))
        decodeGrid(st);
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
                       colsView(t.plist[static_cast<std::size_t>(cur)], 1, 9) == name
                 : d.foundName == name;
    if (!known) findStation(st, name);
    if (a.type == '-' && t.current == -1) {
        d.tag = "Kll:";
        return;
    }
    // A record the commit would discard never creates an entry, nor does it
    // rewrite the station's heard-list line.
    const std::string_view body = colsView(t.newRecord, 11, 36);
    for (char c : body) {
        if (c == '%' || c == '&') {
            d.llistRefresh = false;
            return;
        }
    }

    t.commitRequest = true;
    d.tag = "Pos:";
    const std::string_view comment = a.comment;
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
        const std::string_view trimmed = rtrimView(line);
        // The last comment-length characters of prefix + comment are the comment.
        const bool isNew = rightView(trimmed, 3) == "NEW";
        const bool same = rightView(trimmed, clen) == comment;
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
    const bool unchanged = rightView(W, n) == rightView(rtrimView(line), n);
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
            appendAllLine(st, raw ? std::string_view(p.line) : rtrimView(line));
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
    // The map list's table: a list that brings its own symbols changes them here.
    if (n >= 1 && n <= 15) return ssidDefaultSymbol(st, static_cast<int>(n));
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
