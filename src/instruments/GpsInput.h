// The GPS input as the receive pass and the TNC link meet it: NMEA sentences
// arriving on the TNC port or inside other stations' packets, the satellite
// display, the followed GPS station and the switching of a shared TNC/GPS line.
#pragma once
#include <string>

namespace zelt {

struct Station;

// NmeaFix: reads the NMEA sentence in the line for the station at
// stationIndex (0 the own station when the sentence starts the line; a "$"
// further on is a raw sentence inside the packet of st.decode.pkt.name, whose
// entry is found or created). A GGA or GLL fix raises the commit request; an
// RMC fix is held for its VTG, a held record it replaces becomes the second
// record (st.decode.second*).
void readNmea(Station& st, std::string& line, int stationIndex);
// Hands a line to the satellite display ("SATS") of the single-port mode.
void showSatsLine(Station& st, const std::string& line);
// True while an RMC record of another station is held, under 2.2 seconds old.
bool followedGpsPending(const Station& st);
// Commits the held RMC record once its 2.2-second window has closed.
void commitFollowedGps(Station& st);
// Commits the held RMC record now, if any.
void commitHeldFix(Station& st);
// HspSwitch: switches the shared port line to the GPS (toGps: DTR clear) or
// back to the TNC (DTR and RTS set, the held record committed), with the notices.
void hspSwitch(Station& st, bool toGps);
// HspCheck: the time-outs of the shared line (switch to the GPS after the
// refresh period, back to the TNC 2.2 seconds later without a complete fix).
void HspCheck(Station& st);
// Sets the last fix time, from which the instrument screens are next
// refreshed (0 makes the refresh due at once).
void setInstrumentRefreshTime(Station& st, double seconds);
// True when more than the refresh period has passed since the last fix time.
bool instrumentRefreshDue(const Station& st);

}  // namespace zelt
