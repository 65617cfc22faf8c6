/*
 * Converts AX.25 frames between raw bytes and Ax25Frame, and renders a frame as a monitor line.
 * Parsing walks the 7-byte addresses until one has its extension bit set, then takes the control
 * byte, a PID where the frame type has one, and the rest as information; encoding writes the same
 * order back. The address helpers are shared, so the text and wire forms keep the same call
 * characters and SSID range. No state is kept between calls.
 */
#include "platform/Ax25.h"

#include <cctype>

namespace zelt {

namespace {

constexpr std::size_t kAddressBytes = 7;
constexpr std::uint8_t kExtensionBit = 0x01;
constexpr std::uint8_t kHBit = 0x80;       // command/response, or has-been-repeated
constexpr std::uint8_t kReservedBits = 0x60;

bool isCallChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// One 7-byte address into a; false when a character is not a letter, digit
// or the trailing space padding.
bool decodeAddress(std::string_view seven, Ax25Address& a) {
    a.call.clear();
    bool padding = false;
    for (std::size_t i = 0; i < 6; ++i) {
        auto byte = static_cast<std::uint8_t>(seven[i]);
        // Characters sit in the upper seven bits; a set low bit here would end the address field
        // in the middle of an address.
        if (byte & kExtensionBit) return false;
        char c = static_cast<char>(byte >> 1);
        if (c == ' ') {
            padding = true;
            continue;
        }
        // Spaces may only trail, so "AB C" is refused while "ABC" padded to six is taken.
        if (padding || !isCallChar(c)) return false;
        a.call += c;
    }
    if (a.call.empty()) return false;
    auto last = static_cast<std::uint8_t>(seven[6]);
    a.ssid = (last >> 1) & 0x0F;
    a.repeated = (last & kHBit) != 0;
    return true;
}

// The shift leaves each character's low bit clear, so only the seventh byte can end the address
// field. SSID 5 on the last address without the H bit gives 0x60 | 0x0A | 0x01 = 0x6B.
void encodeAddress(const Ax25Address& a, bool hBit, bool lastAddress, std::string& out) {
    for (std::size_t i = 0; i < 6; ++i) {
        char c = i < a.call.size() ? a.call[i] : ' ';
        out += static_cast<char>(static_cast<std::uint8_t>(c) << 1);
    }
    std::uint8_t last = kReservedBits | static_cast<std::uint8_t>((a.ssid & 0x0F) << 1);
    if (hBit) last |= kHBit;
    if (lastAddress) last |= kExtensionBit;
    out += static_cast<char>(last);
}

// Frames with a PID byte after the control byte: I frames and UI frames.
bool hasPid(std::uint8_t control) { return (control & 0x01) == 0 || (control & 0xEF) == kAx25ControlUi; }

void appendAddress(const Ax25Address& a, std::string& out) {
    out += a.call;
    if (a.ssid != 0) {
        out += '-';
        // With SSIDs up to 15 the tens digit can only be 1: 12 gives "1" and then "2".
        if (a.ssid >= 10) out += '1';
        out += static_cast<char>('0' + a.ssid % 10);
    }
}

}  // namespace

std::optional<Ax25Address> parseAx25Address(std::string_view text) {
    Ax25Address a;
    // The star goes first, as it would otherwise be read as part of the SSID or call.
    if (!text.empty() && text.back() == '*') {
        a.repeated = true;
        text.remove_suffix(1);
    }
    std::size_t dash = text.find('-');
    std::string_view call = text.substr(0, dash);
    if (call.empty() || call.size() > 6) return std::nullopt;
    for (char c : call) {
        char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!isCallChar(u)) return std::nullopt;
        a.call += u;
    }
    if (dash != std::string_view::npos) {
        std::string_view ssid = text.substr(dash + 1);
        // Two digits at most keep v at 99 or below, so it cannot overflow before the range check;
        // "07" is taken as 7.
        if (ssid.empty() || ssid.size() > 2) return std::nullopt;
        int v = 0;
        for (char c : ssid) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        if (v > 15) return std::nullopt;
        a.ssid = v;
    }
    return a;
}

std::string formatAx25Address(const Ax25Address& a) {
    std::string out;
    appendAddress(a, out);
    return out;
}

bool parseAx25Frame(std::string_view bytes, Ax25Frame& f) {
    std::size_t count = 0;  // addresses read
    std::size_t pos = 0;
    for (bool last = false; !last; ++count) {
        // pos never passes the end, so this unsigned subtraction cannot wrap.
        if (bytes.size() - pos < kAddressBytes) return false;
        if (count == 2 + kAx25MaxDigis) return false;
        // Only grows the list here, keeping the strings of a reused frame; surplus entries are cut
        // once the count is known.
        if (count >= 2 && f.digis.size() < count - 1) f.digis.resize(count - 1);
        Ax25Address& a = count == 0 ? f.destination : count == 1 ? f.source : f.digis[count - 2];
        if (!decodeAddress(bytes.substr(pos, kAddressBytes), a)) return false;
        last = static_cast<std::uint8_t>(bytes[pos + 6]) & kExtensionBit;
        pos += kAddressBytes;
    }
    // An extension bit already on the destination leaves count at 1, which means no source.
    if (count < 2 || pos >= bytes.size()) return false;
    f.digis.resize(count - 2);
    // In the destination and source the H bit is the command/response bit.
    f.destination.repeated = false;
    f.source.repeated = false;
    f.control = static_cast<std::uint8_t>(bytes[pos++]);
    f.pid = 0;
    if (hasPid(f.control)) {
        if (pos >= bytes.size()) return false;
        f.pid = static_cast<std::uint8_t>(bytes[pos++]);
    }
    f.info.assign(bytes.substr(pos));
    return true;
}

std::optional<Ax25Frame> parseAx25Frame(std::string_view bytes) {
    Ax25Frame f;
    if (!parseAx25Frame(bytes, f)) return std::nullopt;
    return f;
}

std::string encodeAx25Frame(const Ax25Frame& frame) {
    std::string out;
    out.reserve(kAddressBytes * (2 + frame.digis.size()) + 2 + frame.info.size());
    // The destination is never the last address, since the source follows; the source ends the
    // field only when there are no digipeaters.
    encodeAddress(frame.destination, true, false, out);
    encodeAddress(frame.source, false, frame.digis.empty(), out);
    for (std::size_t i = 0; i < frame.digis.size(); ++i)
        encodeAddress(frame.digis[i], frame.digis[i].repeated, i + 1 == frame.digis.size(), out);
    out += static_cast<char>(frame.control);
    if (hasPid(frame.control)) out += static_cast<char>(frame.pid);
    out += frame.info;
    return out;
}

void appendMonitorLine(const Ax25Frame& frame, std::string& out) {
    appendAddress(frame.source, out);
    out += '>';
    appendAddress(frame.destination, out);
    // The list size stands for "none repeated": no index equals it, so no star is printed.
    std::size_t lastRepeated = frame.digis.size();
    for (std::size_t i = 0; i < frame.digis.size(); ++i)
        if (frame.digis[i].repeated) lastRepeated = i;
    for (std::size_t i = 0; i < frame.digis.size(); ++i) {
        out += ',';
        appendAddress(frame.digis[i], out);
        if (i == lastRepeated) out += '*';
    }
    out += ':';
    // Only the text added from here on is cleaned, leaving what the caller already had in out
    // unchanged.
    std::size_t start = out.size();
    out += frame.info;
    for (std::size_t i = start; i < out.size(); ++i)
        if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
}

std::string formatMonitorLine(const Ax25Frame& frame) {
    std::string out;
    appendMonitorLine(frame, out);
    return out;
}

}  // namespace zelt
