// ARNAV receiver data and DF unit bearing lines.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Reads ARNAV data for the station at stationIndex from st.decode.pkt (line
// and colon position); rewrites the line into a time-stamped position report
// and may leave a further report in st.decode.pkt.continuation.
void readArnavData(Station& st, int stationIndex);
// A bearing line of the DF unit.
void readDfBearing(Station& st, const std::string& line);

}  // namespace zelt
