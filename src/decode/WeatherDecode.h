// Weather reports on the air: the weather station records that other
// stations relay unchanged, positionless weather reports, and the weather
// alarm test of a station entry.
//
// A weather entry (80 columns, counted from 1): 37 "_", 38-40 wind
// direction, 41 "/", 42-44 wind speed, then the further fields, each a letter
// and its value ("g" gust at 45, "t" temperature at 49, "r" rain at 53, ...).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// A relayed weather station record: the text the weather parser reads and
// the packet-format code that the information field's length gives.
struct RawWeatherPacket {
    std::string record;
    int formatCode = 0;
};

// The packet-format code of an information field that is a relayed weather
// station record: its length, with 46 and 50 taken as 42 and 53 and 57 as
// 49; then 14 for "#" or "*" records, 49 for "$ULT", 42 for "!!". 0 for
// anything else.
int weatherFormatCode(std::string_view info);
// The record of such a field: for "$ULT" from the field's third character,
// for the others from the colon before the field.
std::optional<RawWeatherPacket> parseRawWeather(std::string_view info);

// A positionless weather report: "_", month, day, hour and minute (2 digits
// each), "c" and the wind direction (3), "s" and the wind speed (3), then the
// further weather fields.
struct PositionlessWeather {
    std::string dayTime;    // DDHHMM
    std::string windDir;    // 3 characters
    std::string fields;     // the wind speed and the further fields
};
std::optional<PositionlessWeather> parsePositionlessWeather(std::string_view info);

// Stores a relayed weather station record of st.decode.pkt ("#", "$ULT",
// "!!") as the station's weather entry, adding the station when needed.
void decodeWeatherData(Station& st);
// Stores a positionless weather report ("_") of a station in the P-list with
// an index above 0; one from any other station stores nothing.
void decodePositionlessWeather(Station& st);

// The fields the alarm test reads from a weather entry; empty where the
// entry holds no number.
struct WxAlarmFields {
    std::optional<double> temperature;  // the "t" field after the wind and gust
    std::optional<double> windSpeed;    // columns 42-44 when column 41 is "/"
    std::optional<double> rain;         // tenths: the first two digits of the "r" field
};
WxAlarmFields wxAlarmFields(std::string_view entry);

// The weather alarm test of a station entry: 12 when the entry lies within
// the alarm range of the map centre and crosses an alarm limit, else the code
// unchanged.
int weatherAlarmTest(Station& st, const std::string& entry, int code);

}  // namespace zelt
