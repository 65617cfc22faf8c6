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


// The position (from 1) of the first c at or after position start, or 0.
int findFrom(std::string_view s, char c, int start) {
    if (start < 1) start = 1;
    if (static_cast<std::size_t>(start) > s.size()) return 0;
    std::size_t at = s.find(c, static_cast<std::size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Destinations whose first two characters make a station report.
constexpr std::string_view kReportDestinations = "ZE,BE,MA,ID,CQ,DF,SK,QS,GP,WX,SP,TE,DR,QT";

}  // namespace

std::string destinationOf(const std::string& L, int S, int K, bool aea) {
    const int n = static_cast<int>(L.size());
    int g = S + 1;  // the ">" that ends the source
    if (aea && K > 0) {
        for (int i = std::min(K - 1, n); i > g; --i)
            if (L[static_cast<std::size_t>(i - 1)] == '>') {
                g = i;
                break;
            }
    }
    const int end = K > 0 ? K : n + 1;
    int stop = end;
    for (int i = std::max(g + 4, 1); i <= g + 12 && i < end && i <= n; ++i) {
        const char c = L[static_cast<std::size_t>(i - 1)];
        if (c == ',' || c == '/') {
            stop = i;
            break;
        }
    }
    // Characters g + 1 to stop - 1, within the line.
    const int from = g + 1;
    const int to = std::min(stop - 1, n);
    if (from < 1 || to < from) return {};
    return L.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

int parseHeader(Station& st) {
    DecodeState& d = st.decode;
    Packet& p = d.pkt;
    const std::string& L = p.line;
    const Settings& s = st.settings;
    const ExecSwitches& sw = st.exec.sw;

    d.tag = "To?";
    p.reportClass = 0;
    int gt = findFrom(L, '>', 4);
    p.S = gt - 1;
    p.K = findFrom(L, ':', 7);
    const int S = p.S;
    const int K = p.K;
    if (S < 3 || S > 10) {
        d.tag = "No>:";
        return 0;
    }
    std::string_view source = std::string_view(L).substr(0, static_cast<std::size_t>(S));
    if (source.back() == '*') source.remove_suffix(1);

    // Digipeated: a "*" in the path, after the source's ">" and before the colon.
    const int pathEnd = K > 0 ? K : static_cast<int>(L.size()) + 1;
    const int star = findFrom(L, '*', S + 2);
    const bool digipeated = star > 0 && star < pathEnd;
    if (sw.directOnly && digipeated) {
        d.tag = "Via?";
        return 0;
    }
    p.name.assign(source.substr(0, 9));
    p.name.resize(9, ' ');

    // The own packet heard back.
    if (std::string_view(st.tables.plist[0]).substr(0, 9) == p.name && s.masterSlave == 0) {
        d.tag = "My:";
        noteOwnPacketHeard(st);
        const int laterStar = findFrom(L, '*', S + 3);
        if (on(s.spaceFormat) && laterStar > 0 && laterStar < K) {
            noteSpaceSuccess(st);
            // The satellite has been reached: the own reports slow down to
            // the maximum period from now on.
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
        return 0;
    }

    const int infoLen = static_cast<int>(L.size()) - K;
    const bool ms = sw.meteorScatter;
    const bool space = on(s.spaceFormat);
    if (K < 7 || K < S + 3 || (infoLen < 3 && !ms && !space)) {
        d.tag = "Hdr?";
        return 0;
    }
    if (on(s.hfGate) && instr(L, "GATE", S) > 0) {
        d.tag = "GFL*";
        if (st.exec.currentPage == page::kView) framePacketLine(st, 12);
        return 0;
    }

    p.dest = destinationOf(L, S, K, s.tncType == -1);
    const std::string_view info = std::string_view(L).substr(static_cast<std::size_t>(K));
    const std::string& dest = p.dest;

    std::string_view own = st.exec.ownCall;
    while (!own.empty() && own.back() == ' ') own.remove_suffix(1);
    if (!dest.empty() && dest == own)
        receiveAddressedMessage(st, p.name, left(info, 67));

    if (dest.starts_with("DGPS")) {
        d.tag = "DGPS";
        showTopRight(st, "DGPS ACTIVE ON FREQ", 14);
        if (on(s.dgps)) {
            if (SerialPort* gps = secondSerial(st)) gps->write(info);
        }
        if (colChar(info, 20) == '.') p.reportClass = 1;
    }
    if (dest.size() >= 2 &&
        kReportDestinations.find(std::string_view(dest).substr(0, 2)) != std::string_view::npos)
        p.reportClass = 1;
    if (sw.specialMode) {
        p.reportClass = 0;
        if (dest.starts_with("SPCL") || upper(mid(info, 10, 4)) == ":ACK") p.reportClass = 1;
    }
    if (!s.altNetTo.empty()) {
        p.reportClass = 0;
        if (dest.starts_with(s.altNetTo)) p.reportClass = 1;
    }
    if (sw.gameMode) {
        p.reportClass = 0;
        if (dest.starts_with("GA")) {
            p.reportClass = 1;
            st.exec.sw.gameOtherMoves = static_cast<int>(val(mid(info, 34, 4)));
        }
    }
    if (space || ms || s.otherFilter == 0 || colChar(info, 1) == ']') p.reportClass = 1;
    if (p.reportClass == 1) d.tag = "ZEL";

    switch (info.empty() ? 0 : static_cast<unsigned char>(info[0])) {
        case 29: p.reportClass = 99; d.tag = "Vek-b"; break;
        case 96: p.reportClass = 99; d.tag = "Vek-E"; break;
        case 28: p.reportClass = 99; d.tag = "Old-b"; break;
        case 39: p.reportClass = 99; d.tag = "Old-E"; break;
        default: break;
    }
    st.trap.location = "x Parsepak";
    return p.reportClass;
}

}  // namespace zelt
