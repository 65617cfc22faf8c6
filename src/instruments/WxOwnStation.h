// The own weather station's readings: the Davis LOOP record, and the steps
// that only the own instrument gets (rain gauge factor, pressure correction,
// wind smoothing and gust, rain history), into the report text of the own
// entry.
//
// Davis LOOP record (15 bytes after the header byte, positions from 1):
// temperature in tenths of a degree F at 3-4, wind speed at 5, direction at
// 6-7, barometer in thousandths of an inch at 8-9, humidity at 11, the rain
// counter at 12-13; two-byte values low byte first, signed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "instruments/WxParse.h"

namespace zelt {

struct Station;
struct WeatherState;

inline constexpr std::size_t kDavisRecordLength = 15;

// Reads a Davis LOOP record; the pressure only with a barometer. Empty for
// any other length. Values the console marks absent (7FFF, a speed of 255,
// a humidity above 100) are missing.
std::optional<WxReading> parseDavisRecord(std::string_view record, bool barometer);

// The instrument type of the settings: a Davis console (type below -3).
bool isDavisStation(const Station& st);
// The rain gauge factor in counts per inch (0: no rain history).
double rainGaugeFactor(const Station& st);

// The result of the rain history for one reading.
struct RainStep {
    bool bad = false;                 // the counter jumped by more than 10
    std::optional<double> lastHour;   // hundredths in the last hour
    std::optional<double> lastDay;    // hundredths in the last 24 hours
};
// One reading of the rain counter at the clock's 10-minute slot (0-5) and hour.
RainStep rainHistoryStep(WeatherState& w, double counter, int tenMinuteSlot, int hour);

// The wind smoothing and gust of the own station: the reading's speed
// becomes the smoothed speed and its gust the decayed gust.
void smoothWind(WeatherState& w, WxReading& reading);

// WxParse for the own instrument: the report text of the record, or
// kBadWxReading for a record of no known length or a rain counter jump.
std::string WxParseOwn(Station& st, std::string_view record);

}  // namespace zelt
