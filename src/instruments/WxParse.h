// The weather-station data records turned into the station's weather report
// text: "_" + wind direction + "/" + speed + "g" + gust + "t" + temperature,
// the rain fields, "....", "h" + humidity, "b" + pressure and the format tag.
//
// Two instrument families are read here, as they arrive from the instrument
// or relayed unchanged in a packet by another station:
//   ULTIMETER II      15 characters, tag "dUII" ("dUIIr" relayed);
//   ULTIMETER 2000    43, 47, 51 or 55 characters of hexadecimal, tag "dU2k"
//                     ("dU2kr" relayed, "dUpkm" for the relayed packet mode).
// Positions in a record count from 1.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

// The report text for a reading that cannot be used.
inline constexpr std::string_view kBadWxReading = "/Bad reading. WX ignored";

// Packet-format codes: 0 for the own instrument; for a relayed record the
// folded length of the information field that carried it.
inline constexpr int kWxOwnInstrument = 0;
inline constexpr int kWxRelayedShort = 14;       // "#" or "*" record
inline constexpr int kWxRelayedLogger = 42;      // "!!" data-logger record
inline constexpr int kWxRelayedPacketMode = 49;  // "$ULT" packet-mode record

// How a rain field is written.
enum class RainForm {
    Missing,        // the letter and "..."
    Hundredths,     // the letter and 3 digits of hundredths of an inch
    Counter,        // "#" and the 4 digits of the raw rain counter
    SinceMidnight,  // "P" and 3 digits (the "r" field of the packet mode)
    Dropped,        // the field is left out
};

// What a record says. A value that the instrument did not give (an absent
// sensor sends "----") is empty and keeps its placeholder, or is left out.
struct WxReading {
    std::optional<double> windDir;      // degrees
    std::optional<double> windSpeed;    // mph
    std::optional<double> gust;         // mph
    std::optional<double> temperature;  // degrees F
    std::optional<double> rainCounter;  // the raw rain counter
    std::optional<double> rain;         // the "r" field's value
    RainForm rainForm = RainForm::Missing;
    std::optional<double> rain24h;      // the "p" field's value
    RainForm rain24hForm = RainForm::Missing;
    std::optional<double> humidity;     // percent
    std::optional<double> pressure;     // tenths of a millibar
    std::string tag;                    // "dUII", "dU2kr", ...
};

// Reads an ULTIMETER record of the lengths above; empty for any other length.
// The own instrument's smoothing and rain history are not applied here.
std::optional<WxReading> parseWxRecord(std::string_view record, int formatCode);

// The report text of a reading.
std::string formatWxReport(const WxReading& reading);

// The report text of a record relayed by another station (the speeds as
// read), or kBadWxReading when the record cannot be read.
std::string WxParse(std::string_view record, int formatCode);

// A number in n digits: rounded (halves to even), zero-padded, cut to its
// last n digits; a negative value has "-" in place of the first digit.
std::string wxDigits(double value, int n);

}  // namespace zelt
