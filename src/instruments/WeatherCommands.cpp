#include "instruments/WeatherCommands.h"

namespace zelt {

// Will show the wind, temperature, rain and pressure of the entry.
void WxShow(Station&, int) {}
// Will ask for the own weather values and write them into the own entry.
void WxManual(Station&) {}
// Will ask for the alarm limits.
void WxAlarms(Station&) {}
// Will read a METAR file and add its stations.
void MetarImport(Station&) {}
// Will draw the wind arrows.
void WindFlow(Station&) {}

}  // namespace zelt
