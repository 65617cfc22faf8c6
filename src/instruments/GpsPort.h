// The GPS work of each main loop pass: the satellite display's keys and own
// GPS lines, the held RMC record's window, the HSP time-outs and the
// refresh of a GPS on its own port.
#pragma once
#include <string>

namespace zelt {

struct Station;
class SerialPort;

// One main loop pass of the GPS input.
void gpsPass(Station& st);
// A GPS on the second port, at each refresh: what waits is discarded, then
// for up to 2.2 seconds every "$...," line is read as the own station's.
void gpsPortRefresh(Station& st);
// Reads one line from an instrument port: the text before a carriage return
// or line feed, waiting at most 1 second and never past the deadline (seconds
// since midnight). A line cut short by the wait counts as empty.
std::string readInstrumentLine(Station& st, SerialPort& port, std::string& pending,
                               double deadline);

}  // namespace zelt
