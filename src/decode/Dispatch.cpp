// The information-field dispatch: each station report goes to its decoder.
#include "decode/Dispatch.h"

#include <random>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/ArnavDecode.h"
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
std::string_view infoOf(const Packet& p) {
    // K counts characters up to and including the colon, so it is also the zero-based index of the
    // first one after it. The clamp gives an empty view for a K beyond the line, where substr
    // would throw.
    return std::string_view(p.line).substr(std::min(static_cast<std::size_t>(p.K), p.line.size()));
}

// Replaces the information field of the packet line.
void setInfo(Packet& p, std::string_view info) {
    // The new line is built apart before it replaces the old one, so info may point into p.line.
    // Views taken earlier are stale afterwards and must be fetched again.
    std::string line = left(p.line, p.K);
    line += info;
    p.line = std::move(line);
}

// A whole number of seconds in 0..limit, from the station's clock (no
// mutable global generator).
double randomSeconds(Station& st, int limit) {
    // The generator is seeded anew on each call, so two calls within the same clock millisecond
    // return the same delay.
    std::minstd_rand gen(static_cast<unsigned>(st.platform.clock.seconds() * 1000.0) + 1u);
    return static_cast<double>(gen() % static_cast<unsigned>(limit + 1));
}

// AUTOSPACE: a packet from the first digipeater of the path in force.
void autospaceCheck(Station& st, const Packet& p) {
    const std::string& path = pathInForce(st);
    int slash = instr(path, "/", 7);
    // The name runs from column 6 to before the slash: a slash in column 12 gives columns 6 to 11.
    // Names under two characters are refused below, as an empty prefix would match every sender.
    std::string first = slash > 0 ? mid(path, 6, slash - 6) : mid(path, 6);
    if (first.size() >= 2 && p.name.starts_with(first)) noteSpaceHeard(st);
}

// The L-list line of the sender, its path line and heard counter.
void heardStation(Station& st, const Packet& p, std::string_view info, bool underscore) {
    StationTables& t = st.tables;
    findInLList(st, p.name);
    if (underscore && t.currentL < 0) return;
    if (t.currentL < 0) {
        // With the fixed filter on and 77 or more lines in the list, a new sender with "!" in its
        // first 24 characters gets no line, so currentL can still be negative below.
        bool fixedFull = st.exec.sw.fixedFilter &&
                         info.substr(0, std::min<std::size_t>(24, info.size())).find('!') != std::string_view::npos &&
                         t.llistCount >= kFixedFilterLines;
        if (!fixedFull) addToLList(st, p.name);
    }
    if (t.currentL >= 0 && st.settings.dxMode == 0) {
        // Column 1 keeps its heard-direct mark; from column 2 the header up to
        // the colon, then blanks.
        std::string& path = t.pathLines[static_cast<std::size_t>(t.currentL)];
        path.resize(80, ' ');
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(p.K), 79);
        std::copy(p.line.begin(), p.line.begin() + static_cast<std::ptrdiff_t>(n), path.begin() + 1);
        std::fill(path.begin() + 1 + static_cast<std::ptrdiff_t>(n), path.end(), ' ');
        // The search starts after the ">" and counts only before the colon, so a "*" ending the
        // source or standing in the text is ignored. With S = 6 it starts in column 8.
        const int star = instr(p.line, "*", p.S + 2);
        if (!(star > 0 && star < p.K)) setColChar(path, 1, '*');
    }
    countPacket(st);
}

// The item form ")" + name + "!" + position, rewritten as an object line.
void itemToObject(Station& st, Packet& p, std::string_view info) {
    // ")ABC!4903.50N" has its "!" in column 5, so the name is the 3 characters from column 2.
    // Padded to 9 after the ";", it puts the "*" in column 11, where the dispatch looks for it.
    int bang = instr(info, "!");
    std::string name = mid(info, 2, bang - 2);
    setInfo(p, ";" + fit(name, 9) + "*" + st.exec.utcStamp + mid(info, bang + 1));
}

}  // namespace

// The order of the tests matters: each branch that returns keeps the packet from the later
// decoders. Decoders may rewrite p.line, so info is fetched again after such steps.
void dispatchInfo(Station& st) {
    Packet& p = st.decode.pkt;
    StationTables& t = st.tables;
    const Settings& s = st.settings;

    findStation(st, p.name);
    st.decode.foundName = p.name;
    if (colChar(infoOf(p), 1) == kStx && on(s.arnavMode)) readArnavData(st, t.current);
    if (p.reportClass == 99) decodeVek(st);

    std::string_view info = infoOf(p);
    if (info.size() >= 6 && info[0] == '?' && info[5] == '?' &&
        upper(info.substr(0, 6)) == "?ZELT?") {
        answerQuery(st, true);
        return;
    }
    if (info.starts_with("?WX?") && colChar(t.plist[0], 37) == '_') {
        setNextPositTime(st, st.platform.clock.seconds() + randomSeconds(st, 30));
        return;
    }
    if (info.starts_with("!ZEL") && remoteControl(st)) return;
    info = infoOf(p);
    const double now = st.platform.clock.seconds();
    // The first test catches the starting value of -1e9, when no ping was answered yet. A ping
    // within 10 seconds of the last answered one goes on as ordinary text.
    if (info.starts_with("Ping! ") &&
        (st.decode.lastPingTime < -1e8 || elapsedSince(st.decode.lastPingTime, now) > 10)) {
        st.decode.lastPingTime = now;
        sendMorse(st, "V");
        return;
    }

    // Weather station data formats, told apart by their length.
    if (weatherFormatCode(info) != 0) {
        decodeWeatherData(st);
        return;
    }

    if (on(s.autospace)) autospaceCheck(st, p);
    const bool underscore = colChar(info, 10) == '_';
    if (underscore) {
        // Column 10 of the field is index K + 9, which exists because the "_" was just found
        // there. The flag keeps the fact for heardStation, which adds no new list line for it.
        p.line[static_cast<std::size_t>(p.K) + 9] = '-';
        info = infoOf(p);
    }
    heardStation(st, p, info, underscore);

    // Message-like packets.
    bool messageLike = false;
    // Either the field starts with ":" and has a second one in column 11, or the only colon tested
    // is in column 10. That test also ensures that the substr calls stay within the field.
    if (colChar(info, 1) == ':' && colChar(info, 11) == ':') {
        messageLike = true;
    } else if (colChar(info, 10) == ':' &&
               (info.substr(6, 3) == "   " || info.substr(3, 4).find('-') != std::string_view::npos ||
                info.starts_with("BLN"))) {
        messageLike = true;
    }

    if (p.dest.starts_with("ID") && t.currentL >= 0) {
        ++t.idCountThisHour;
        const std::string line = rtrim(t.llist[static_cast<std::size_t>(t.currentL)]);
        if (right(line, 3) != "NEW" && instr(info, "!", 16) == 0) {
            st.decode.tag = "ID: ";
            if (st.exec.currentPage == page::kView) {
                const ScreenGeometry& g = st.exec.geo;
                st.platform.display.line(0, g.status2.y1, 639, g.bottom.y2, 6, LineForm::Box);
            }
            return;
        }
    }
    if (messageLike) {
        // Skipping the leading ":" moves the second colon to column 10, so receiveMessage finds
        // both forms laid out alike.
        if (colChar(info, 1) == ':' && colChar(info, 11) == ':') p.K += 1;
        receiveMessage(st);
        return;
    }
    if (colChar(info, 1) == ')' && instr(info, "!") > 0) {
        itemToObject(st, p, info);
        info = infoOf(p);
    }
    if (colChar(info, 1) == ';' && (colChar(info, 11) == '*' || colChar(info, 11) == '_')) {
        // Dropping the ";" moves the state character from column 11 to 10, where it is read next.
        p.line.erase(static_cast<std::size_t>(p.K), 1);
        info = infoOf(p);
    }
    char state = colChar(info, 10);
    if (state == '*' || state == '_') {
        decodeObject(st);
        info = infoOf(p);
        // Other objects go on to the position decoding below.
        if (state == '_' && t.current == -1) {
            st.decode.tag = "Kld:";
            return;
        }
    }
    // An empty field must leave here, since the tests below read info[0].
    if (info.empty()) {
        decodePosition(st);
        return;
    }
    if (info[0] == '$') {
        readNmea(st, p.line, t.current);
        return;
    }
    if (info[0] == '_' && t.current > 0) {
        decodePositionlessWeather(st);
        return;
    }
    decodePosition(st);
}

}  // namespace zelt
