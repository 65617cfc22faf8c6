// The GPS input as the receive pass and the TNC link meet it: NMEA sentences
// arriving on the TNC port, the satellite display, the followed GPS station
// and the switching of a shared TNC/GPS line.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Reads an NMEA sentence for the station at stationIndex (0 the own station);
// may leave a second record in st.decode.second*.
void readNmea(Station& st, std::string& line, int stationIndex);
// Hands a line to the satellite display ("SATS") of the single-port mode.
void showSatsLine(Station& st, const std::string& line);
// True when a record of the followed GPS station waits to be committed.
bool followedGpsPending(const Station& st);
// Commits the pending record of the followed GPS station, if any.
void commitFollowedGps(Station& st);
// Switches the shared port line to the GPS (toGps) or back to the TNC.
void hspSwitch(Station& st, bool toGps);
// Sets the time from which the instrument screens are next refreshed.
void setInstrumentRefreshTime(Station& st, double seconds);

}  // namespace zelt
