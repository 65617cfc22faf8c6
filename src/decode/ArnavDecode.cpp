#include "decode/ArnavDecode.h"

#include "core/Station.h"

namespace zelt {

// Will turn the waypoint data into position reports; without the ARNAV
// reader the line is only tagged.
void readArnavData(Station& st, int) { st.decode.tag = "ARN:"; }

// Will plot the bearing of the DF unit; without the DF reader nothing is drawn.
void readDfBearing(Station&, const std::string&) {}

}  // namespace zelt
