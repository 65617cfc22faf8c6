// The information-field dispatch: each station report goes to its decoder.
#include "decode/InfoDispatch.h"

#include <algorithm>
#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/ArnavDecode.h"
#include "decode/CompressedDecode.h"
#include "decode/InfoField.h"
#include "decode/ObjectDecode.h"
#include "decode/PositionDecode.h"
#include "decode/VekDecode.h"
#include "decode/WeatherDecode.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsInput.h"
#include "msgs/MessageReceive.h"
#include "platform/Display.h"
#include "stations/StationTable.h"
#include "xmit/OwnReports.h"
#include "xmit/SpecialModes.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr char kStx = 2;
constexpr int kFixedFilterLines = 77;


// The information field: the line after the colon.
std::string_view infoOf(const Packet& p) { return fromCol(p.line, p.K + 1); }

// Replaces the information field of the packet line.
void setInfo(Packet& p, std::string_view info) {
    std::string line = left(p.line, p.K);
    line += info;
    p.line = std::move(line);
}

// A whole number of seconds in 0..limit, drawn from the station's random source.
double randomSeconds(Station& st, int limit) {
    return std::min(std::floor(st.random.below(limit + 1)), static_cast<double>(limit));
}

// The decoders that rewrite the line before it is read: ARNAV data (an STX
// first) and the Vek format.
void rewriteInPlace(Station& st) {
    const Packet& p = st.decode.pkt;
    if (colChar(infoOf(p), 1) == kStx && on(st.settings.arnavMode)) readArnavData(st, st.tables.current);
    if (p.reportClass == 99) decodeVek(st);
    // Control characters are stored as blanks, once the Vek decoding has read them.
    blankControlChars(st.decode.pkt);
}

// Queries, remote control and pings: answered, and nothing else is decoded.
bool answeredRequest(Station& st) {
    Packet& p = st.decode.pkt;
    std::string_view info = infoOf(p);
    if (colChar(info, 1) == '?' && colChar(info, 6) == '?' && upper(colsView(info, 1, 6)) == "?ZELT?") {
        answerQuery(st, true);
        return true;
    }
    if (info.starts_with("?WX?") && colChar(st.tables.plist[0], 37) == '_') {
        setNextPositTime(st, st.platform.clock.seconds() + randomSeconds(st, 30));
        return true;
    }
    if (info.starts_with("!ZEL") && remoteControl(st)) return true;
    info = infoOf(p);
    const double now = st.platform.clock.seconds();
    if (info.starts_with("Ping! ") &&
        (st.decode.lastPingTime < -1e8 || elapsedSince(st.decode.lastPingTime, now) > 10)) {
        st.decode.lastPingTime = now;
        sendMorse(st, "V");
        return true;
    }
    return false;
}

// AUTOSPACE: a packet from the first digipeater of the path in force.
void autospaceCheck(Station& st, const Packet& p) {
    const std::string& path = pathInForce(st);
    int slash = instr(path, "/", 7);
    std::string first = slash > 0 ? mid(path, 6, slash - 6) : mid(path, 6);
    if (first.size() >= 2 && p.name.starts_with(first)) noteSpaceHeard(st);
}

// The L-list line of the sender, its path line and heard counter.
void heardStation(Station& st, const Packet& p, std::string_view info, bool underscore) {
    StationTables& t = st.tables;
    findInLList(st, p.name);
    if (underscore && t.currentL < 0) return;
    if (t.currentL < 0) {
        const bool fixedFull = st.exec.sw.fixedFilter &&
                               colsView(info, 1, 24).find('!') != std::string_view::npos &&
                               t.llistCount >= kFixedFilterLines;
        if (!fixedFull) addToLList(st, p.name);
    }
    if (t.currentL >= 0 && st.settings.dxMode == 0) {
        // Column 1 keeps its heard-direct mark; from column 2 the header up to
        // the colon, then blanks.
        std::string& path = t.pathLines[static_cast<std::size_t>(t.currentL)];
        path.resize(kRecordWidth, ' ');
        setCols(path, 2, kRecordWidth, colsView(p.line, 1, p.K));
        const int star = instr(p.line, "*", p.S + 2);
        if (!(star > 0 && star < p.K)) setColChar(path, 1, '*');
    }
    countPacket(st);
}

// The sender's own state: the AUTOSPACE test, a kill ("_" in column 10 of
// the field, stored as "-") and the L-list line. Returns the field as heard.
std::string_view noteSender(Station& st) {
    Packet& p = st.decode.pkt;
    if (on(st.settings.autospace)) autospaceCheck(st, p);
    const bool underscore = colChar(infoOf(p), 10) == '_';
    if (underscore) setColChar(p.line, p.K + 10, '-');
    const std::string_view info = infoOf(p);
    heardStation(st, p, info, underscore);
    return info;
}

// Messages, bulletins and announcements: ":" in columns 1 and 11, or ":" in
// column 10 after a blank addressee tail, an SSID or "BLN".
bool messageLike(std::string_view info) {
    if (colChar(info, 1) == ':' && colChar(info, 11) == ':') return true;
    return colChar(info, 10) == ':' &&
           (colsView(info, 7, 9) == "   " || colsView(info, 4, 7).find('-') != std::string_view::npos ||
            info.starts_with("BLN"));
}

// A station identification packet of a station heard before, with no
// position in it: counted and tagged, and nothing else is decoded.
bool identification(Station& st, std::string_view info) {
    StationTables& t = st.tables;
    if (!st.decode.pkt.dest.starts_with("ID") || t.currentL < 0) return false;
    ++t.idCountThisHour;
    const std::string_view line = rtrimView(t.llist[static_cast<std::size_t>(t.currentL)]);
    if (rightView(line, 3) == "NEW" || instr(info, "!", 16) != 0) return false;
    st.decode.tag = "ID: ";
    if (st.exec.currentPage == page::kView) {
        const ScreenGeometry& g = st.exec.geo;
        st.platform.display.line(0, g.status2.y1, 639, g.bottom.y2, 6, LineForm::Box);
    }
    return true;
}

// The item form ")" + name + "!" + position, rewritten as an object line.
void itemToObject(Station& st, Packet& p, std::string_view info) {
    int bang = instr(info, "!");
    std::string name = mid(info, 2, bang - 2);
    setInfo(p, ";" + fit(name, 9) + "*" + st.exec.utcStamp + mid(info, bang + 1));
}

// Items and objects: the item form becomes an object line, the object's ";"
// goes, and the object decoder stores it under its own name. Returns true
// when a kill of an unknown object ends the decoding.
bool objectForms(Station& st) {
    Packet& p = st.decode.pkt;
    std::string_view info = infoOf(p);
    if (colChar(info, 1) == ')' && instr(info, "!") > 0) {
        itemToObject(st, p, info);
        info = infoOf(p);
    }
    if (colChar(info, 1) == ';' && (colChar(info, 11) == '*' || colChar(info, 11) == '_'))
        p.line.erase(static_cast<std::size_t>(p.K), 1);  // the ";" in column K + 1
    const char state = colChar(infoOf(p), 10);
    if (state != '*' && state != '_') return false;
    if (!decodeObject(st)) return true;
    if (state == '_' && st.tables.current == -1) {
        st.decode.tag = "Kld:";
        return true;
    }
    return false;
}

// The report itself: raw GPS data, positionless weather or a position.
void decodeReport(Station& st) {
    const std::string_view info = infoOf(st.decode.pkt);
    const char first = colChar(info, 1);
    if (!info.empty() && first == '$') {
        readNmea(st, st.decode.pkt.line, st.tables.current);
    } else if (!info.empty() && first == '_' && st.tables.current > 0) {
        decodePositionlessWeather(st);
    } else {
        decodePosition(st);
    }
}

}  // namespace

void dispatchInfo(Station& st) {
    Packet& p = st.decode.pkt;
    findStation(st, p.name);
    st.decode.foundName = p.name;
    rewriteInPlace(st);
    if (answeredRequest(st)) return;
    // Weather station data formats, told apart by their length.
    if (weatherFormatCode(infoOf(p)) != 0) {
        decodeWeatherData(st);
        return;
    }
    // Compressed positions take the plain form before the field is read.
    rewriteCompressed(st);
    const std::string_view info = noteSender(st);
    const bool message = messageLike(info);
    if (identification(st, info)) return;
    if (message) {
        if (colChar(info, 1) == ':' && colChar(info, 11) == ':') p.K += 1;
        receiveMessage(st);
        return;
    }
    if (objectForms(st)) return;
    decodeReport(st);
}

}  // namespace zelt
