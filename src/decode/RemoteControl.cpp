// Remote-control packets: the SSID symbol table and the remote silence.
#include "decode/RemoteControl.h"

#include <algorithm>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "platform/DosFiles.h"
#include "xmit/Scheduler.h"

namespace zelt {

namespace {

// Handles two kinds of remote-control packet and the settings that govern one of them. Control
// enters with the information field of the current packet, which is tried first as a symbol table
// and then as a silence command. A symbol table takes effect at once, while a silence command must
// pass tests against the clock, the check value and the sender list. Those last two live in
// st.decode.remote, filled from the configuration file, and with the check value at 0 no silence
// command can match.
constexpr std::string_view kSymbolTableWord = "!ZELT1<";
constexpr std::string_view kSilenceWord = "!ZELTM>";
constexpr int kSymbolTablePacket = 22;
constexpr int kSilenceRow = 12;
constexpr int kSilenceCol = 20;
constexpr const char* kRemoteFile = "REMOTE.CFG";

// The length test comes first, so "012" gives 12 while "12" gives -1, which marks the field as
// unusable.
int threeDigitNumber(std::string_view s) {
    return s.size() == 3 && allDigits(s) ? static_cast<int>(val(s)) : -1;
}

// The packet as shown: cut to the screen, control characters as blanks.
void showSilencePacket(Station& st, std::string_view info) {
    if (st.exec.dozing) return;
    // From column 20, at most 60 characters fit, so the text ends in column 79 and leaves the last
    // column unwritten.
    std::string shown(info.substr(0, std::min<std::size_t>(info.size(), 80 - kSilenceCol)));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127) c = ' ';
    printAt(st, kSilenceRow, kSilenceCol, shown);
}

// The match is exact apart from trailing blanks; list entries are stored in upper case, but the
// sender's name is compared as received.
bool senderAllowed(const Station& st, std::string_view name) {
    const std::vector<std::string>& allowed = st.decode.remote.silenceSenders;
    const std::string sender = rtrim(name);
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), sender) != allowed.end();
}

// The hour shows the packet; the check value, the day and the sender
// silence the station.
bool applySilence(Station& st, const SilenceCommand& c, std::string_view info) {
    const ClockReading now = st.platform.clock.now();
    // Compared as text, so the field must hold both digits. False lets the caller go on decoding
    // the packet, even after it has been shown.
    if (c.hour != twoDigits(now.hour)) return false;
    showSilencePacket(st, info);
    if (!silenceCheckMatches(c, st.decode.remote.silenceCheck) || c.day != twoDigits(now.day) ||
        !senderAllowed(st, st.decode.pkt.name))
        return false;
    remoteSilence(st);
    return true;
}

// The callsigns of a SENDERS line, separated by commas or blanks.
std::vector<std::string> callsigns(std::string_view text) {
    std::vector<std::string> out;
    std::string call;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t') {
            // Adjacent separators add no empty entry: "ab,, cd" gives "AB" and "CD".
            if (!call.empty()) out.push_back(upper(call));
            call.clear();
        } else {
            call += c;
        }
    }
    // The last callsign has no separator after it to store it.
    if (!call.empty()) out.push_back(upper(call));
    return out;
}

void readRemoteLine(RemoteSettings& r, std::string_view line) {
    const std::string text = trim(line);
    if (text.empty() || text[0] == '#') return;
    const std::size_t gap = text.find_first_of(" \t");
    const std::string word = upper(text.substr(0, gap));
    const std::string value = gap == std::string::npos ? std::string() : trim(text.substr(gap));
    // Nine digits at most keep the value within a 32-bit long.
    if (word == "SILENCE" && allDigits(value) && value.size() <= 9) r.silenceCheck = static_cast<long>(val(value));
    // A later SENDERS line replaces the earlier list instead of adding to it.
    if (word == "SENDERS") r.silenceSenders = callsigns(value);
}

}  // namespace

std::optional<std::string> parseSymbolTable(std::string_view info) {
    if (!info.starts_with(kSymbolTableWord) || info.size() != kSymbolTablePacket) return std::nullopt;
    const std::string_view symbols = info.substr(kSymbolTableWord.size());
    // Bytes from 128 up fail whether char is signed or not.
    const auto printable = [](char c) { return c >= 33 && c <= 126; };
    if (!std::all_of(symbols.begin(), symbols.end(), printable)) return std::nullopt;
    return std::string(symbols);
}

std::optional<SilenceCommand> parseSilence(std::string_view info) {
    if (!info.starts_with(kSilenceWord)) return std::nullopt;
    SilenceCommand c;
    c.hour = cols(info, 19, 20);
    c.day = cols(info, 32, 33);
    c.first = threeDigitNumber(colsView(info, 12, 14));
    c.second = threeDigitNumber(colsView(info, 25, 27));
    return c;
}

bool silenceCheckMatches(const SilenceCommand& c, long checkValue) {
    // With 012 and 034 the product is 408, which must equal the check value; the sign tests keep
    // two -1 fields from giving 1.
    return checkValue > 0 && c.first >= 0 && c.second >= 0 &&
           static_cast<long>(c.first) * c.second == checkValue;
}

bool remoteControl(Station& st) {
    const Packet& p = st.decode.pkt;
    const std::string info(fromCol(p.line, p.K + 1));
    if (const std::optional<std::string> symbols = parseSymbolTable(info)) {
        st.maps.ssidSymbols = *symbols;
        return true;
    }
    if (const std::optional<SilenceCommand> c = parseSilence(info)) return applySilence(st, *c, info);
    return false;
}

void loadRemoteSettings(Station& st) {
    InFile in;
    if (in.open(st.platform.files, kRemoteFile) != 0) return;
    RemoteSettings& r = st.decode.remote;
    int error = 0;
    while (!in.eof()) {
        const std::string line = in.readLine(error);
        // A read error ends the loop, but settings from earlier lines stay in force.
        if (error != 0) break;
        readRemoteLine(r, line);
    }
    in.close();
}

}  // namespace zelt
