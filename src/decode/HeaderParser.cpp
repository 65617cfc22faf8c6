// The header parser of monitor lines: source, destination, path, filters.
#include "decode/HeaderParser.h"

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/ReceivePass.h"
#include "exec/Screen.h"
#include "msgs/MessageReceive.h"
#include "platform/Display.h"
#include "platform/SerialPort.h"
#include "xmit/OwnReports.h"
#include "xmit/SpecialModes.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

// Destinations whose first two characters make a station report.
constexpr std::string_view kReportDestinations = "ZE,BE,MA,ID,CQ,DF,SK,QS,GP,WX,SP,TE,DR,QT";

// The source: S and K, and the sender's name. False (with the tag) when the
// line has no source or the direct-only filter refuses a digipeated packet.
bool splitSource(Station& st) {
    DecodeState& d = st.decode;
    Packet& p = d.pkt;
    const std::string& L = p.line;
    p.S = instr(L, ">", 4) - 1;
    p.K = instr(L, ":", 7);
    if (p.S < 3 || p.S > 10) {
        d.tag = "No>:";
        return false;
    }
    // Digipeated: a "*" in the path, after the source's ">" and before the colon.
    const int pathEnd = p.K > 0 ? p.K : static_cast<int>(L.size()) + 1;
    const int star = instr(L, "*", p.S + 2);
    if (st.exec.sw.directOnly && star > 0 && star < pathEnd) {
        d.tag = "Via?";
        return false;
    }
    std::string_view source = colsView(L, 1, p.S);
    if (source.back() == '*') source.remove_suffix(1);
    p.name.assign(colsView(source, 1, 9));
    p.name.resize(9, ' ');
    return true;
}

// The space format's success: the own packet came back through the
// satellite, and the own reports slow down to the maximum period from now on.
void spaceSuccess(Station& st) {
    const Settings& s = st.settings;
    noteSpaceSuccess(st);
    const double now = st.platform.clock.seconds();
    const double longest = s.maxPacketInterval;
    setPositPeriod(st, longest);
    setStatusPeriod(st, longest);
    setNextPositTime(st, now + longest);
    setNextStatusTime(st, now + longest);
    const ScreenGeometry& g = st.exec.geo;
    Display& disp = st.platform.display;
    disp.locate(g.statusRow2, 1);
    disp.print(fit(" CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE "
                   "YOU TOO! ",
                   79));
    disp.line(g.status2.x1, g.status2.y1, g.status2.x2, g.status2.y2, 13, LineForm::Box);
    sendMorse(st, "HI HI HI");
}

// The own packet heard back (not in the MASTER and SLAVE modes): noted, and
// nothing else is decoded.
bool ownPacketHeard(Station& st) {
    const Packet& p = st.decode.pkt;
    if (colsView(st.tables.plist[0], 1, 9) != p.name || st.settings.masterSlave != 0) return false;
    st.decode.tag = "My:";
    noteOwnPacketHeard(st);
    const int laterStar = instr(p.line, "*", p.S + 3);
    if (on(st.settings.spaceFormat) && laterStar > 0 && laterStar < p.K) spaceSuccess(st);
    return true;
}

// A header too short for a report, or a packet through an HF gate while the
// gate filter is on: refused with its tag.
bool headerAccepted(Station& st) {
    DecodeState& d = st.decode;
    const Packet& p = d.pkt;
    const int infoLen = static_cast<int>(p.line.size()) - p.K;
    const bool open = st.exec.sw.meteorScatter || on(st.settings.spaceFormat);
    if (p.K < 7 || p.K < p.S + 3 || (infoLen < 3 && !open)) {
        d.tag = "Hdr?";
        return false;
    }
    if (on(st.settings.hfGate) && instr(p.line, "GATE", p.S) > 0) {
        d.tag = "GFL*";
        if (st.exec.currentPage == page::kView) framePacketLine(st, 12);
        return false;
    }
    return true;
}

// What the destination asks of the station itself: a message addressed to
// the own call, DGPS corrections for the GPS receiver.
void destinationServices(Station& st, std::string_view info) {
    const Packet& p = st.decode.pkt;
    const std::string& dest = p.dest;
    const std::string_view own = rtrimView(st.exec.ownCall);
    if (!dest.empty() && dest == own) receiveAddressedMessage(st, p.name, left(info, 67));
    if (dest.starts_with("DGPS")) {
        st.decode.tag = "DGPS";
        showTopRight(st, "DGPS ACTIVE ON FREQ", 14);
        if (on(st.settings.dgps)) {
            if (SerialPort* gps = secondSerial(st)) gps->write(info);
        }
    }
}

// The report class by the destination and the modes in force: 1 a station
// report, 0 not. The special, alternate-net and game modes take only their
// own destinations; the space and meteor-scatter formats and the open
// filter take everything.
int reportClassOf(Station& st, std::string_view info) {
    const Settings& s = st.settings;
    const ExecSwitches& sw = st.exec.sw;
    const std::string& dest = st.decode.pkt.dest;
    int c = dest.starts_with("DGPS") && colChar(info, 20) == '.' ? 1 : 0;
    if (dest.size() >= 2 && kReportDestinations.find(colsView(dest, 1, 2)) != std::string_view::npos) c = 1;
    if (sw.specialMode) c = dest.starts_with("SPCL") || upper(mid(info, 10, 4)) == ":ACK" ? 1 : 0;
    if (!s.altNetTo.empty()) c = dest.starts_with(s.altNetTo) ? 1 : 0;
    if (sw.gameMode) {
        c = 0;
        if (dest.starts_with("GA")) {
            c = 1;
            st.exec.sw.gameOtherMoves = static_cast<int>(val(mid(info, 34, 4)));
        }
    }
    if (on(s.spaceFormat) || sw.meteorScatter || s.otherFilter == 0 || colChar(info, 1) == ']') c = 1;
    return c;
}

// The Vek formats, told by the first character of the information field.
void vekFormat(Station& st, std::string_view info) {
    Packet& p = st.decode.pkt;
    const char* tag = nullptr;
    switch (static_cast<unsigned char>(colChar(info, 1))) {
        case 29: tag = "Vek-b"; break;
        case 96: tag = "Vek-E"; break;
        case 28: tag = "Old-b"; break;
        case 39: tag = "Old-E"; break;
        default: return;
    }
    p.reportClass = 99;
    st.decode.tag = tag;
}

}  // namespace

std::string destinationOf(const std::string& L, int S, int K, bool aea) {
    const int n = static_cast<int>(L.size());
    int g = S + 1;  // the ">" that ends the source
    if (aea && K > 0) {
        for (int i = std::min(K - 1, n); i > g; --i)
            if (colChar(L, i) == '>') {
                g = i;
                break;
            }
    }
    const int end = K > 0 ? K : n + 1;
    int stop = end;
    for (int i = std::max(g + 4, 1); i <= g + 12 && i < end && i <= n; ++i) {
        const char c = colChar(L, i);
        if (c == ',' || c == '/') {
            stop = i;
            break;
        }
    }
    // Columns g + 1 to stop - 1, within the line.
    const int from = g + 1;
    const int to = std::min(stop - 1, n);
    if (from < 1 || to < from) return {};
    return std::string(colsView(L, from, to));
}

int parseHeader(Station& st) {
    DecodeState& d = st.decode;
    Packet& p = d.pkt;
    d.tag = "To?";
    p.reportClass = 0;
    if (!splitSource(st) || ownPacketHeard(st) || !headerAccepted(st)) return 0;

    p.dest = destinationOf(p.line, p.S, p.K, st.settings.tncType == -1);
    const std::string_view info = fromCol(p.line, p.K + 1);
    destinationServices(st, info);
    p.reportClass = reportClassOf(st, info);
    if (p.reportClass == 1) d.tag = "ZEL";
    vekFormat(st, info);
    st.trap.location = "x Parsepak";
    return p.reportClass;
}

}  // namespace zelt
