// Queries: the own reports moved forward, and the lists of stations heard.
#include "decode/Queries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/ReceivePass.h"
#include "stations/StationTable.h"
#include "xmit/OwnReports.h"
#include "xmit/Paths.h"
#include "xmit/Scheduler.h"
#include "xmit/SendToTnc.h"

namespace zelt {

namespace {

constexpr double kMilesPerDegree = 70;
constexpr int kAnswerNames = 67;     // characters of names in one "Dir=" line
constexpr int kSummaryHours = 12;
constexpr int kQueryFrame = 4;       // colour of the VIEW frame of a query
constexpr int kMessageLines = 10;    // outgoing lines with a next-send time

// A decimal number with an optional sign and point, blanks around it.
std::optional<double> number(std::string_view text) {
    const std::string t = trim(text);
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return val(t);
}

// The three numbers of an area: split at commas, or in the fixed positions.
std::optional<std::array<double, 3>> areaNumbers(std::string_view info) {
    std::vector<std::string_view> parts;
    std::string_view rest = fromCol(info, 7);
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    parts.push_back(rest);
    if (parts.size() != 3) parts = {colsView(info, 7, 12), colsView(info, 14, 20), fromCol(info, 22)};
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> v = number(parts[i]);
        if (!v) return std::nullopt;
        values[i] = *v;
    }
    return values;
}

// Characters below 32 and 127 never reach the TNC from received text.
std::string printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127) c = ' ';
    return text;
}

// The VIEW frame and the hour's query counter.
void noteQuery(Station& st) {
    if (st.exec.currentPage == page::kView) framePacketLine(st, kQueryFrame);
    countQuery(st);
}

// The list answers go out only while transmitting is on.
void sendAnswer(Station& st, const std::vector<std::string>& lines) {
    if (lines.empty() || !transmittingOn(st)) return;
    SetDigiPath(st, 1);
    for (const std::string& line : lines) SendToTnc(st, kSendPlain, printable(line));
}

// The own position lies in the query's area (the reference point is the own
// position for a query without one). East-west degrees shrink with the
// cosine of the latitude.
bool ownStationInArea(const Station& st, const QueryReport& q) {
    const EntryPosition own = entryPosition(st.tables.plist[0]);
    const double lat = q.hasArea ? q.lat : own.lat;
    const double lon = q.hasArea ? q.lon : own.lon;
    const double reachLat = q.radius / kMilesPerDegree;
    const double reachLon = reachLat / std::max(std::cos(lat * std::numbers::pi / 180.0), 0.001);
    return std::fabs(own.lat - lat) < reachLat && std::fabs(own.lon - lon) < reachLon;
}

// 5 seconds (10 on HF), with a random part below 60 (120) for a general
// query whose radius is not below 8 (64 on HF).
double answerDelay(Station& st, const QueryReport& q) {
    const double pacing = st.xmit.pacingFactor;
    double delay = 5 * pacing;
    if (q.general && !(q.radius < std::pow(8.0, pacing)))
        delay += std::floor(st.random.below(60 * pacing));
    return delay;
}

// The own objects due later than now + delay go out then, 2 seconds apart.
double objectsForward(Station& st, double now, double delay) {
    StationTables& t = st.tables;
    const int last = std::min(t.plistCount, kPListValues - 1);
    for (int i = 1; i <= last; ++i) {
        const char type = colChar(t.plist[static_cast<std::size_t>(i)], 11);
        double& next = t.nextObjectTime[static_cast<std::size_t>(i)];
        if ((type != '+' && type != '_') || !(next > now + delay)) continue;
        next = now + delay;
        delay += 2;
    }
    return delay;
}

// The outgoing lines due later than now + delay go out then, a second apart.
void messagesForward(Station& st, double now, double delay) {
    MsgState& m = st.msgs;
    const int last = std::min(m.outCount, kMessageLines);
    for (int i = 1; i <= last; ++i) {
        double& next = m.outNextTime[static_cast<std::size_t>(i)];
        if (next > now + delay) next = now + delay + i;
    }
}

void reportsForward(Station& st, const QueryReport& q) {
    double delay = answerDelay(st, q);
    if (q.general && !ownStationInArea(st, q)) return;
    const double now = st.platform.clock.seconds();
    if (q.position) setNextPositTime(st, now + delay);
    if (q.status) setNextStatusTime(st, now + delay + 4);
    delay += 4;
    if (q.objects) delay = objectsForward(st, now, delay);
    if (q.messages) messagesForward(st, now, delay);
}

// The name of a heard-direct path line: up to its ">" when that lies in
// columns 3 to 10, else 8 characters.
std::string directName(std::string_view path) {
    const int gt = instr(path, ">");
    return gt >= 3 && gt <= 10 ? cols(path, 2, gt - 1) : cols(path, 2, 9);
}

}  // namespace

std::optional<QueryReport> parseGeneralQuery(std::string_view info) {
    if (upper(colsView(info, 1, 6)) != "?ZELT?") return std::nullopt;
    QueryReport q;
    q.general = q.position = q.status = q.objects = q.messages = true;
    if (trim(fromCol(info, 7)).empty()) return q;
    const std::optional<std::array<double, 3>> area = areaNumbers(info);
    if (!area) return std::nullopt;
    q.hasArea = true;
    q.lat = (*area)[0];
    q.lon = -(*area)[1];
    q.radius = (*area)[2];
    return q;
}

std::optional<QueryReport> parseDirectedQuery(std::string_view text) {
    if (upper(colsView(text, 1, 5)) != "?ZELT") return std::nullopt;
    QueryReport q;
    switch (upper(colsView(text, 6, 6)).c_str()[0]) {
        case 'P': q.position = true; break;
        case 'M': q.messages = true; break;
        case 'O': q.objects = true; break;
        case 'S': q.status = true; break;
        case '?': q.position = q.status = q.objects = q.messages = true; break;
        case 'D': q.list = QueryList::Direct; break;
        case 'H': {
            q.list = QueryList::Heard;
            std::string_view prefix = fromCol(text, 8);
            prefix = prefix.substr(0, std::min(prefix.size(), prefix.find('{')));
            q.prefix = trim(prefix);
            break;
        }
        default: return std::nullopt;
    }
    return q;
}

std::string heardSummary(const Station& st, int llistIndex) {
    std::string summary;
    if (llistIndex < 0 || llistIndex >= kHeardRecords) return summary;
    const std::string& counts = st.tables.heard[static_cast<std::size_t>(llistIndex)];
    for (int hour = 1; hour <= kSummaryHours; ++hour) {
        const int count = std::max(0, static_cast<unsigned char>(colChar(counts, hour)) - 32);
        summary += count == 0 ? " ." : padLeft(right(std::to_string(count), 2), 2);
        summary += ' ';
    }
    return summary;
}

std::vector<std::string> directAnswer(const Station& st, std::string_view sender) {
    const StationTables& t = st.tables;
    const std::string prefix = fit(sender, 9) + ":Dir= ";
    std::vector<std::string> lines;
    std::string names;
    const int last = std::min(t.llistCount, kLListLines - 1);
    for (int i = 1; i <= last; ++i) {
        const std::string& path = t.pathLines[static_cast<std::size_t>(i)];
        if (colChar(path, 1) != '*') continue;
        const std::string name = directName(path) + " ";
        if (!names.empty() && names.size() + name.size() > kAnswerNames) {
            lines.push_back(prefix + names + "{:");
            names.clear();
        }
        names += name;
    }
    lines.push_back(prefix + names + "{:");
    return lines;
}

std::vector<std::string> heardAnswer(const Station& st, std::string_view sender,
                                     std::string_view prefix) {
    const StationTables& t = st.tables;
    std::vector<std::string> lines;
    const int lastEntry = std::min(t.plistCount, kPListCapacity - 1);
    for (int i = 1; i <= lastEntry; ++i) {
        const std::string& e = t.plist[static_cast<std::size_t>(i)];
        // An entry still without a position would place an object at 0, 0.
        if (!e.starts_with(prefix) || colsView(e, 19, 36) == std::string_view(kNoPositionText).substr(0, 18))
            continue;
        lines.push_back(cols(e, 1, 9) + "*" + rtrim(fromCol(e, 12)));
    }
    const int lastLine = std::min(t.llistCount, kLListLines - 1);
    for (int i = 1; i <= lastLine; ++i) {
        const std::string& l = t.llist[static_cast<std::size_t>(i)];
        if (!l.starts_with(prefix)) continue;
        lines.push_back(fit(sender, 9) + ":Hrd " + rtrim(cols(l, 1, 9)) + " " + heardSummary(st, i) + "{:");
    }
    return lines;
}

void answerQuery(Station& st, bool general) {
    const Packet& p = st.decode.pkt;
    const std::optional<QueryReport> q = general ? parseGeneralQuery(fromCol(p.line, p.K + 1))
                                                 : parseDirectedQuery(fromCol(p.line, p.K + 11));
    if (!q) return;
    noteQuery(st);
    const std::string sender = p.name;
    switch (q->list) {
        case QueryList::Direct: sendAnswer(st, directAnswer(st, sender)); break;
        case QueryList::Heard: sendAnswer(st, heardAnswer(st, sender, q->prefix)); break;
        case QueryList::None: reportsForward(st, *q); break;
    }
}

}  // namespace zelt
