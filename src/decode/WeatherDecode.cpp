#include "decode/WeatherDecode.h"

namespace zelt {

// Will store the weather data as the station's report; without the weather
// decoder the packet is only heard.
void decodeWeatherData(Station&) {}

// Will update the station's weather fields; without the decoder nothing changes.
void decodePositionlessWeather(Station&) {}

// Will compare the entry's weather fields with the alarm limits; without the
// weather decoder no alarm is found.
int weatherAlarmTest(Station&, const std::string&, int code) { return code; }

}  // namespace zelt
