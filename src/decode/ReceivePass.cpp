// The receive pass and the pre-decoding of each received line.
#include "decode/ReceivePass.h"

#include <algorithm>

#include "core/Record.h"
#include "core/Station.h"
#include "decode/ArnavDecode.h"
#include "decode/InfoDispatch.h"
#include "decode/HeaderParser.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsInput.h"
#include "instruments/WeatherInput.h"
#include "platform/Display.h"
#include "platform/SerialPort.h"
#include "stations/StationTable.h"
#include "xmit/SpecialModes.h"
#include "xmit/TncLink.h"
#include "xmit/TncTerminal.h"

namespace zelt {

namespace {

constexpr int kMaxLinesPerPass = 100;
constexpr double kMaxPassSeconds = 0.1;
constexpr int kMaxContinuations = 16;  // a reader never hands back more than a few
constexpr char kStx = 2;
constexpr char kEtx = 3;


bool contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

bool viewShown(const Station& st) { return st.exec.currentPage == page::kView; }

// Drops leading junk: stops at a blank, "$", "%", "*", a digit, "@".."Z" or
// an STX, and always keeps the last character.
void stripJunk(std::string& L) {
    std::size_t drop = 0;
    const std::size_t most = L.empty() ? 0 : L.size() - 1;
    while (drop < most) {
        unsigned char c = static_cast<unsigned char>(L[drop]);
        if (c == ' ' || c == '$' || c == '%' || c == '*' || (c >= '0' && c <= '9') ||
            (c >= '@' && c <= 'Z') || c == kStx)
            break;
        ++drop;
    }
    if (drop) L.erase(0, drop);
}

// ARNAV data: an STX within the first 7 characters, at position 1 or
// directly after the first ETX.
bool isArnavLine(const std::string& L) {
    std::size_t stx = L.find(kStx);
    if (stx == std::string::npos || stx >= 7) return false;
    if (stx == 0) return true;
    std::size_t etx = L.find(kEtx);
    return etx != std::string::npos && etx + 1 == stx;
}

// The instrument lines that share the TNC port. Returns true when the line
// was one of them (its decoding ends here).
bool instrumentLine(Station& st, std::string& L) {
    const Settings& s = st.settings;
    // The single-port mode is the GPS configuration of the TNC port itself.
    if (on(s.spmMode) && !st.exec.sw.gpsInputOff) {
        if (colChar(L, 1) == '$' && colChar(L, 7) == ',' && !followedGpsPending(st)) {
            readNmea(st, L, 0);
            return true;
        }
        if (on(s.arnavMode) && isArnavLine(L)) {
            st.decode.pkt.K = 0;
            readArnavData(st, 0);
            return true;
        }
        if (on(s.dfEnabled) && s.dfUnitType == 66 && L.size() < 12 &&
            (colChar(L, 1) == '%' || colChar(L, 2) == '%')) {
            readDfBearing(st, L);
            return true;
        }
    }
    if (st.tables.gpsFollowed >= 0 && cols(L, 4, 7) == "VTG,") {
        st.decode.tag = "LN2:";
        readNmea(st, L, st.tables.gpsFollowed);
        return true;
    }
    return false;
}

}  // namespace

void storeRawLine(Station& st, std::string_view line) {
    if (line.size() <= 2) return;
    DecodeState& d = st.decode;
    d.rawRing[static_cast<std::size_t>(d.rawIndex)].assign(line);
    d.rawIndex = (d.rawIndex + 1) % DecodeState::kRingSize;
}

std::string rawLine(const Station& st, int age) {
    const DecodeState& d = st.decode;
    if (age < 0 || age >= DecodeState::kRingSize) return {};
    int i = ((d.rawIndex - 1 - age) % DecodeState::kRingSize + DecodeState::kRingSize) %
            DecodeState::kRingSize;
    return d.rawRing[static_cast<std::size_t>(i)];
}

void showPacketLine(Station& st, std::string_view text, int col) {
    if (viewShown(st) || st.exec.selectedStation != -1 || st.maps.overlapMode || st.exec.dozing)
        return;
    const int row = st.exec.geo.bottomRow;
    if (row < 1 || row > st.platform.display.textRows() || col < 1 || col > 79) return;
    std::string_view shown = colsView(text, 1, 80 - col);
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 32; };
    if (on(st.settings.junkFilter) && std::any_of(shown.begin(), shown.end(), isControl))
        shown = "Embedded Ctrl-Chars.  Packet not displayed";

    DecodeState& ds = st.decode;
    if (!ds.packetRowPending) {
        Display& d = st.platform.display;
        ds.packetRow = d.textRow(d.activePage(), row);
        ds.packetRow.resize(80, ' ');
        ds.packetRowPending = true;
        ds.packetRowFrom = 81;
        ds.packetRowTo = 0;
    }
    const int last = std::min(79, col + static_cast<int>(shown.size()) - 1);
    std::string& rowText = ds.packetRow;
    if (col >= 3) {
        // The row is cleared first (the last column is never written, so
        // that printing never scrolls the screen).
        setCols(rowText, 1, col - 1, "");
        if (last < 79) setCols(rowText, std::max(last, col - 1) + 1, 79, "");
        ds.packetRowFrom = 1;
        ds.packetRowTo = 79;
    }
    if (last >= col) {
        // Control characters are shown as blanks: the display would take
        // them for line ends and cursor moves. Columns col..last are the
        // characters [col - 1, last) of the row.
        setCols(rowText, col, last, shown);
        std::replace_if(rowText.begin() + (col - 1), rowText.begin() + last, isControl, ' ');
        ds.packetRowFrom = std::min(ds.packetRowFrom, col);
        ds.packetRowTo = std::max(ds.packetRowTo, last);
    }
}

void framePacketLine(Station& st, int colour) {
    const ScreenGeometry& g = st.exec.geo;
    st.platform.display.line(0, g.status2.y1, 639, g.bottom.y2, colour, LineForm::Box);
}

void flushPacketLine(Station& st) {
    DecodeState& ds = st.decode;
    if (!ds.packetRowPending) return;
    ds.packetRowPending = false;
    if (ds.packetRowFrom > ds.packetRowTo) return;
    Display& d = st.platform.display;
    const int row = st.exec.geo.bottomRow;
    if (row < 1 || row > d.textRows()) return;
    const int fg = d.foreground(), bg = d.background();
    const int curRow = d.cursorRow(), curCol = d.cursorCol();
    d.setColour(st.exec.textFg, st.exec.textBg);
    d.locate(row, ds.packetRowFrom);
    d.print(colsView(ds.packetRow, ds.packetRowFrom, ds.packetRowTo));
    d.setColour(fg, bg);
    d.locate(curRow, curCol);
}

void commitDecoded(Station& st) {
    DecodeState& d = st.decode;
    if (d.secondRequest && d.secondIndex >= 0) commitRecord(st, d.secondIndex, d.secondRecord);
    d.secondRequest = false;
    commitFollowedGps(st);
    StationTables& t = st.tables;
    if (t.commitRequest && t.current >= 0) commitRecord(st, t.current, t.newRecord);
    t.commitRequest = false;
}

void decodeLine(Station& st, std::string L) { decodeLineFrom(st, L); }

void decodeLineFrom(Station& st, std::string& L) {
    DecodeState& d = st.decode;
    st.trap.location = "In DoRcvPkt";
    d.tag = "Hrd:";
    Packet& p = d.pkt;
    p.S = p.K = p.reportClass = 0;
    p.name.clear();
    p.dest.clear();
    p.objectFlag = false;
    p.statusAlarm = false;
    p.continuation.clear();
    d.foundName.clear();
    st.tables.current = -1;
    st.tables.currentL = -1;

    // The port prefix of dual-port TNCs: "p1 " or "p2 ".
    if (L.size() >= 3 && colChar(L, 1) == 'p' && (colChar(L, 2) == '1' || colChar(L, 2) == '2') &&
        colChar(L, 3) == ' ')
        L.erase(0, 3);
    stripJunk(L);
    p.line.swap(L);  // L keeps the storage of the last line, for the next one
    const std::string& line = p.line;
    const std::size_t length = line.size();  // the decoders may rewrite the line

    bool decode = true;
    const std::string_view T =
        length > 70 ? rightView(line, 6) : std::string_view();
    if (d.junkLatch) {
        d.tag = "HRD:";
        if (contains(T, "-<") || contains(line, ">ZELTW")) decode = false;
    }
    if (decode) {
        if (contains(T, "- <")) d.junkLatch = true;
        if (viewShown(st)) {
            Display& disp = st.platform.display;
            disp.locate(std::clamp(st.exec.geo.statusRow2, 1, disp.textRows()), 2);
            std::string shown = left(line, 78);
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 32) c = ' ';
            disp.print(shown);
        }
        if (length > 12 && (tncModemControl(st) & kModemDtr)) showPacketLine(st, line, 6);
        if (line.starts_with("*** CON") && !st.exec.dozing) {
            flushPacketLine(st);
            const std::string first = line;
            tncTerminal(st, "", first);
            return;
        }
        if (length > 150) {
            d.tag = "Long";
        } else if (!instrumentLine(st, p.line)) {
            if (parseHeader(st) != 0) dispatchInfo(st);
        }
    }
    if (length > 12) showPacketLine(st, d.tag, 2);
    refreshWeatherDisplay(st, st.tables.current);
    st.trap.location = "Finished RcvPkt";
}

namespace {

// Up to 100 lines, or the lines of 100 ms.
void receiveLines(Station& st, double start) {
    std::string& line = st.decode.lineIn;
    for (int lines = 0; lines < kMaxLinesPerPass; ++lines) {
        if (lines > 0 && elapsedSince(start, st.platform.clock.seconds()) >= kMaxPassSeconds) break;
        if (tncWaiting(st) <= 0 && !tncLineWaiting(st)) break;
        if (on(st.settings.wxStationType)) readWeatherPort(st);
        st.tables.commitRequest = false;
        st.decode.secondRequest = false;
        st.decode.tag = "Hrd:";
        // A read that has to wait for the rest of a line lets the screen be
        // presented meanwhile: the packet line is drawn first.
        if (!tncLineWaiting(st)) flushPacketLine(st);
        // A line still arriving is left for a later pass.
        if (!readTncLine(st, line)) break;
        if (st.exec.currentPage == page::kSatellites && on(st.settings.spmMode)) {
            flushPacketLine(st);
            showSatsLine(st, line);
            return;
        }
        storeRawLine(st, line);
        noteChannelPacket(st);
        for (int more = 0; more <= kMaxContinuations; ++more) {
            st.decode.packetCount += 1;
            decodeLineFrom(st, line);
            commitDecoded(st);
            if (st.decode.pkt.continuation.empty()) break;
            line.swap(st.decode.pkt.continuation);
            st.decode.pkt.continuation.clear();
        }
    }
}

}  // namespace

void receivePass(Station& st) {
    const double start = st.platform.clock.seconds();
    makeTimeStamps(st);
    receiveLines(st, start);
    flushPacketLine(st);
}

}  // namespace zelt
