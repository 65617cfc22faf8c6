// Vek-format compressed reports into time-stamped position reports.
#include "decode/VekDecode.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/AllPage.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr int kOffset = 28;        // every packed character carries its value + 28
constexpr int kTelemetryWidth = 25;  // "T#VEK" and five fields of ",nnn"

constexpr std::array<const char*, 8> kStatusMessages = {
    "Off duty..", "Enroute...", "In Service", "Returning.",
    "Committed.", "Special...", "PRIORITY..", "EMERGENCY!"};

int code(char c) { return static_cast<unsigned char>(c); }

// The format of a first information-field character, empty for none.
std::string_view formatOf(char first) {
    switch (code(first)) {
        case 96: return "Vek-E";
        case 39: return "Old-E";
        case 29: return "Vek-b";
        case 28: return "Old-b";
        default: return {};
    }
}

// One destination character: its latitude digit (a blank for a blanked
// digit), its flag, and whether it decodes at this position at all.
struct DestinationDigit {
    char digit = ' ';
    int flag = 0;
    bool valid = false;
    bool custom = false;  // "A" to "K": a custom status when in positions 1-3
};

DestinationDigit destinationDigit(char c, int position) {
    DestinationDigit d;
    const bool statusPosition = position <= 3;
    if (c >= '0' && c <= '9') {
        d = {c, 1, true, false};
    } else if (c >= 'A' && c <= 'J') {
        d = {static_cast<char>(c - 'A' + '0'), 0, statusPosition, true};
    } else if (c == 'K') {
        d = {' ', 0, statusPosition, true};
    } else if (c == 'L') {
        d = {' ', 1, true, false};
    } else if (c >= 'P' && c <= 'Y') {
        d = {static_cast<char>(c - 32), 0, true, false};
    } else if (c == 'Z') {
        d = {' ', 0, true, false};
    } else {
        // Anything else: the character itself with flag 1 up to "9", else 32
        // codes lower with flag 0; never a digit.
        d.flag = code(c) <= '9' ? 1 : 0;
        d.digit = code(c) <= '9' ? c : static_cast<char>(code(c) - 32);
    }
    if (!statusPosition) d.custom = false;
    return d;
}

// The two-digit text of a packed character: its value in decimal, the last
// two characters of "0" followed by it (a negative value loses its sign).
std::string twoDigitText(char c) {
    const std::string text = "0" + std::to_string(std::abs(code(c) - kOffset));
    return text.substr(text.size() - 2);
}

// The latitude text, the status flags and the position's validity from the
// six destination characters.
struct DestinationFields {
    std::string latitude;
    std::array<int, 6> flags{};
    bool valid = true;
    bool custom = false;
};

DestinationFields decodeDestination(std::string_view destination) {
    DestinationFields f;
    std::string digits;
    for (int i = 1; i <= 6; ++i) {
        const char c = i <= static_cast<int>(destination.size()) ? destination[static_cast<std::size_t>(i - 1)] : ' ';
        const DestinationDigit d = destinationDigit(c, i);
        digits += d.digit;
        f.flags[static_cast<std::size_t>(i - 1)] = d.flag;
        f.valid = f.valid && d.valid;
        f.custom = f.custom || d.custom;
    }
    f.latitude = digits.substr(0, 4) + "." + digits.substr(4, 2) + (f.flags[3] ? "S" : "N");
    return f;
}

// "dddmm.hhW" from characters 2-4, with the hundreds digit and the
// hemisphere from the destination flags and the fixes of the packing.
std::string longitudeText(std::string_view info, int hundredsFlag, int eastFlag) {
    std::string lon = std::string(hundredsFlag ? "0" : "1") + twoDigitText(colChar(info, 2)) +
                      twoDigitText(colChar(info, 3)) + "." + twoDigitText(colChar(info, 4)) +
                      (eastFlag ? "E" : "W");
    if (lon.starts_with("18")) lon.replace(0, 2, "10");
    if (lon.starts_with("19")) lon.replace(0, 2, "00");
    if (lon[3] == '6') lon[3] = '0';
    return lon;
}

// "ccc/sss" from characters 5-7.
std::string courseSpeedText(std::string_view info) {
    char sp = colChar(info, 5);
    if (code(sp) > 107) sp = static_cast<char>(code(sp) - 80);
    const std::string SP = twoDigitText(sp);
    const std::string DC = twoDigitText(colChar(info, 6));
    const std::string SE = twoDigitText(colChar(info, 7));
    std::string course = DC.substr(1, 1) + SE;
    if (course[0] > '3') course[0] = static_cast<char>(course[0] - 4);
    return course + "/" + SP + DC.substr(0, 1);
}

std::string statusMessage(int statusCode, bool custom) {
    if (custom) return "Custom-" + std::to_string(statusCode) + "..";
    return kStatusMessages[static_cast<std::size_t>(statusCode)];
}

// The telemetry forms; the last marker that matches wins.
struct TelemetryForm {
    int position = 0;  // of the data; 0 for none
    int length = 0;
    int step = 1;      // 1: one character a channel, 2: two hexadecimal digits
};

TelemetryForm telemetryForm(std::string_view info) {
    TelemetryForm form;
    if (code(colChar(info, 9)) == 29) form = {10, 5, 1};
    if (colChar(info, 10) == '\'') form = {11, 10, 2};
    if (colChar(info, 10) == '`') form = {11, 4, 2};
    return form;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

std::string threeDigits(int value) {
    const std::string text = "00" + std::to_string(value);
    return text.substr(text.size() - 3);
}

// "T#VEK" and five fields; the two-channel form fills with dashes. Missing
// data characters count as code 0.
std::string telemetryText(std::string_view info, const TelemetryForm& form) {
    std::string data(colsView(info, form.position, form.position + form.length - 1));
    data.resize(static_cast<std::size_t>(form.length), '\0');
    std::string text = "T#VEK";
    for (int i = 0; i < form.length; i += form.step) {
        const int value = form.step == 1 ? code(data[static_cast<std::size_t>(i)])
                                         : hexDigit(data[static_cast<std::size_t>(i)]) * 16 +
                                               hexDigit(data[static_cast<std::size_t>(i + 1)]);
        text += "," + threeDigits(value);
        if (form.length == 4 && i == 0) text += ",---";
    }
    if (form.length == 4) text += ",---,---";
    return text;
}

// The line up to the colon followed by the rewritten information field.
void rewriteLine(Packet& p, const VekReport& r, std::string_view stamp) {
    p.line.resize(static_cast<std::size_t>(p.K));
    p.line += vekInfoField(r, stamp);
}

// Codes 6 and 7: the station becomes the alarm station and is marked "A";
// a station heard for the first time is marked when its entry is made.
void raiseStatusAlarm(Station& st) {
    StationTables& t = st.tables;
    st.decode.pkt.statusAlarm = true;
    if (t.current < 0 || t.current >= kPListRecords) return;
    t.alarm = t.current;
    setColChar(t.plist[static_cast<std::size_t>(t.current)], 10, 'A');
}

// The telemetry line, unless the newest ALL page line already says it.
void appendTelemetryLine(Station& st, const std::string& name, const std::string& telemetry) {
    const AllPageState& all = st.allPage;
    const std::string_view newest = all.count >= 1 && all.count < kAllLines
                                        ? std::string_view(all.lines[static_cast<std::size_t>(all.count)])
                                        : std::string_view();
    if (colsView(newest, 18, 17 + kTelemetryWidth) == telemetry) return;
    appendAllLine(st, fit(name, 9) + " " + st.exec.localStamp + telemetry);
}

}  // namespace

std::optional<VekReport> parseVek(std::string_view destination, std::string_view info) {
    const std::string_view format = formatOf(colChar(info, 1));
    if (format.empty()) return std::nullopt;
    const bool eFormat = format.ends_with('E');
    if (static_cast<int>(info.size()) < (eFormat ? 9 : 8)) return std::nullopt;

    VekReport r;
    r.format = format;
    const DestinationFields dest = decodeDestination(destination.substr(0, std::min<std::size_t>(6, destination.size())));
    r.hasPosition = dest.valid;
    r.latitude = dest.latitude;
    r.longitude = longitudeText(info, dest.flags[4], dest.flags[5]);
    r.courseSpeed = courseSpeedText(info);
    r.symbol = colChar(info, 8);
    r.table = eFormat ? colChar(info, 9) : '/';

    r.statusCode = 4 * dest.flags[0] + 2 * dest.flags[1] + dest.flags[2];
    r.customStatus = dest.custom;
    r.statusText = "/" + r.format + "/M" + std::to_string(r.statusCode) + "/" +
                   statusMessage(r.statusCode, r.customStatus);

    const TelemetryForm form = telemetryForm(info);
    int textOffset = eFormat ? 10 : 9;
    if (form.position > 0) {
        r.telemetry = telemetryText(info, form);
        textOffset = form.position + form.length;
    }
    r.remaining = std::string(fromCol(info, textOffset));
    return r;
}

std::string vekInfoField(const VekReport& r, std::string_view stamp) {
    std::string field = "/";
    field += stamp;
    if (r.hasPosition) {
        field += r.latitude;
        field += r.table;
        field += r.longitude;
        field += r.symbol;
        field += r.courseSpeed;
    }
    field += r.statusText;
    if (!r.remaining.empty()) {
        field += ' ';
        field += r.remaining;
    }
    field.append(24, ' ');
    return field;
}

void decodeVek(Station& st) {
    Packet& p = st.decode.pkt;
    const std::optional<VekReport> r = parseVek(p.dest, fromCol(p.line, p.K + 1));
    if (!r) return;
    rewriteLine(p, *r, st.exec.utcStamp);
    if (r->alarm()) raiseStatusAlarm(st);
    if (!r->telemetry.empty()) appendTelemetryLine(st, p.name, r->telemetry);
}

}  // namespace zelt
