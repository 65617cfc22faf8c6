// Telemetry reports. A telemetry station sends numbered samples of five
// analog channels and eight bits, and describes them in parameter messages
// to its own callsign. The station keeps no telemetry table: the samples are
// the "T#" lines of the ALL page, the parameters the messages on the MAIL
// page and the operator's own outgoing lines; the telemetry page builds its
// table from them each time it is drawn.
//
// Telemetry sample in an ALL page line (80 columns, counted from 1):
//   1-9 station name, 11-16 time of reception DDHHMM, 18-19 "T#",
//   20-22 serial ("VEK" for the Vek encoder's samples), 23 ",",
//   24-26, 28-30, 32-34, 36-38, 40-42 analog channels 1-5, 44-51 bits 1-8.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

inline constexpr int kTlmAnalog = 5;
inline constexpr int kTlmBits = 8;
inline constexpr int kTlmColumns = kTlmAnalog + kTlmBits;
inline constexpr int kTlmCoefficients = 3 * kTlmAnalog;
inline constexpr int kTlmRows = 16;  // the newest samples shown

// The four parameter texts as the parameter messages give them (the text
// after the word and its separator), with the defaults of a station whose
// parameters were never heard.
struct TelemetryTexts {
    std::string parm = "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ";
    std::string unit = ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ";
    std::string eqns = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
    std::string bits = "11111111,the ZELT Vek-Encoder";
};
// The texts found on the MAIL page (the word at columns 13-16, the text from
// 18), then among the own outgoing lines (14-17, from 19): the last line
// found for each word wins. A trailing message identifier ("{" and one
// character) is not part of the text.
TelemetryTexts telemetryTexts(const Station& st);

// The parameters in use.
struct TelemetryParams {
    std::array<std::string, kTlmColumns> names;   // 5 channels, then 8 bits
    std::array<std::string, kTlmColumns> units;   // for a bit: its label when active
    std::array<float, kTlmCoefficients> eqns{};   // A2, A1, A0 for each channel
    std::string senses;                           // the active sense of each bit
    std::string title;                            // the project title
};
TelemetryParams telemetryParams(const TelemetryTexts& texts);

// One sample of an ALL page line; empty for a line without the "T#" and ","
// markers.
struct TelemetrySample {
    std::string call;    // the first 6 characters of the name
    std::string serial;  // 3 characters
    std::string time;    // hhmm
    std::array<double, kTlmAnalog> raw{};  // non-numeric values count as 0
    std::string bits;    // 8 characters
};
std::optional<TelemetrySample> parseTelemetryLine(std::string_view allLine);

// The print width of each column, and the three header rows of the table
// (names, units, dashes) from column 17.
int telemetryWidth(int column);
std::array<std::string, 3> telemetryHeads(const TelemetryParams& params);
// A row of the table: call, serial, time, the scaled channels and the bit
// labels ("..." for a bit out of its active sense).
std::string telemetryRow(const TelemetrySample& sample, const TelemetryParams& params);

// Redraws the telemetry page when it is shown (a new sample arrived).
void refreshTelemetryPage(Station& st);

// "#" and Alt-T: the telemetry page ("TLM").
void showTelemetryPage(Station& st);

}  // namespace zelt
