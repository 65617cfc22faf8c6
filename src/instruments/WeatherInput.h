// The weather station on the second port: the receive pass keeps its input
// fresh, and each refresh polls it and writes the own weather entry.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Reads what waits on the weather station's port into the weather input
// buffer (the oldest bytes go when it would pass the port's buffer size).
void readWeatherPort(Station& st);
// Refreshes the weather display when stationIndex is the station shown there.
void refreshWeatherDisplay(Station& st, int stationIndex);

// The weather work of a main loop pass: WxPoll at each refresh period (F8
// makes it due at once), with a weather station configured.
void weatherPass(Station& st);
// WxPoll: reads one record from the instrument and writes its report into
// the own entry.
void WxPoll(Station& st);
// The record of a poll, as read from the port: an ULTIMETER's latest line,
// or the 15 bytes after a Davis console's header byte (empty without one).
std::string readWeatherRecord(Station& st);
// Writes a record's report into the own entry from column 37, with the time
// in columns 12-18, and sends the report at once when it changed. A record
// of no known length is only shown; a rejected reading keeps the entry.
void applyOwnWeather(Station& st, std::string_view record);

}  // namespace zelt
