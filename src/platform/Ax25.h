// AX.25 frames as a KISS TNC carries them: the address field (destination,
// source, up to 8 digipeaters, each a call of up to 6 letters and digits with
// an SSID 0-15 and, for a digipeater, its has-been-repeated bit), the control
// and protocol bytes and the information field; and the monitor line a TNC-2
// prints for a UI frame.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

constexpr std::size_t kAx25MaxDigis = 8;
constexpr std::uint8_t kAx25ControlUi = 0x03;
constexpr std::uint8_t kAx25PidNoLayer3 = 0xF0;

struct Ax25Address {
    std::string call;       // upper-case letters and digits, 1-6 of them
    int ssid = 0;           // 0-15
    bool repeated = false;  // a digipeater that has repeated the frame
    bool operator==(const Ax25Address&) const = default;
};

struct Ax25Frame {
    Ax25Address destination;
    Ax25Address source;
    std::vector<Ax25Address> digis;  // at most kAx25MaxDigis
    std::uint8_t control = kAx25ControlUi;
    std::uint8_t pid = kAx25PidNoLayer3;
    std::string info;
    // A UI frame, with or without its poll/final bit.
    bool isUi() const { return (control & 0xEF) == kAx25ControlUi; }
};

// "CALL" or "CALL-SSID" (any case) -> the address; nullopt when the call is
// empty, longer than 6, has other than letters and digits, or the SSID is not
// 0-15. A trailing "*" marks the address repeated.
std::optional<Ax25Address> parseAx25Address(std::string_view text);
// "CALL" or "CALL-SSID" (SSID 0 is not shown).
std::string formatAx25Address(const Ax25Address& a);

// The frame from its bytes (no KISS framing, no checksum); nullopt when the
// address field is malformed or truncated, has more than 8 digipeaters, or the
// frame ends before its control byte (or, for an I or UI frame, its PID).
std::optional<Ax25Frame> parseAx25Frame(std::string_view bytes);
// The same into frame, whose storage is reused; false (frame unspecified)
// when malformed.
bool parseAx25Frame(std::string_view bytes, Ax25Frame& frame);
// The frame's bytes; the destination carries the command bit, the source not.
// The addresses must be valid (parseAx25Address's rules).
std::string encodeAx25Frame(const Ax25Frame& frame);

// The monitor line "SOURCE>DEST,DIGI1,DIGI2*:info" without its line end: "*"
// follows the last digipeater that has repeated the frame. A carriage return
// or line feed in the information field is shown as a space, so that one
// frame always gives one line.
std::string formatMonitorLine(const Ax25Frame& frame);
// The same, appended to out (its storage is reused).
void appendMonitorLine(const Ax25Frame& frame, std::string& out);

}  // namespace zelt
