// The weather commands of the WX menu and the weather read-out of a station.
#pragma once

namespace zelt {

struct Station;

// The station's weather in the top message field.
void WxShow(Station& st, int index);
// WX, Enter: the own weather entered by hand.
void WxManual(Station& st);
// WX, Alarms: the weather alarm limits.
void WxAlarms(Station& st);
// WX, GetMETAR: a METAR or TAF file read into the tables.
void MetarImport(Station& st);
// WX, Windflow: interpolated wind arrows over the map.
void WindFlow(Station& st);

}  // namespace zelt
