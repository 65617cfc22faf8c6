// Weather reports on the air: the weather station formats, positionless
// weather and the weather alarm test.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Decodes the weather station data formats of st.decode.pkt ("#", "$ULT", "!!").
void decodeWeatherData(Station& st);
// Decodes a positionless weather report ("_") of a station in the P-list.
void decodePositionlessWeather(Station& st);
// The weather alarm test of a station entry: 12 when an alarm limit is
// crossed, else the code unchanged.
int weatherAlarmTest(Station& st, const std::string& entry, int code);

}  // namespace zelt
