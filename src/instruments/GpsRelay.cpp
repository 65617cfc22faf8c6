/*
 * Builds a "$GPWPL," sentence from one P-list entry and writes it to the second serial port; index
 * 0, the own station, is turned away.
 */
#include "instruments/GpsRelay.h"

#include "core/Station.h"
#include "instruments/GpsCommands.h"
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"

namespace zelt {

void gpsRelayEntry(Station& st, int index) {
    const Settings& s = st.settings;
    if (!on(s.nmeaOutput) || !on(s.nmeaAllOut) || index < 1 || index > st.tables.plistCount) return;
    SerialPort* port = secondSerial(st);
    if (!port) return;
    const std::string wpl = waypointSentence(st.tables.plist[static_cast<std::size_t>(index)]);
    if (!wpl.empty()) port->write(wpl);
}

}  // namespace zelt
