#include "instruments/GpsInput.h"

#include "core/Station.h"
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"

namespace zelt {

// Will decode the sentence into a position record; without the GPS input the
// sentence is only heard.
void readNmea(Station&, std::string&, int) {}

// Will plot the satellites of a GSV sentence; nothing to show without it.
void showSatsLine(Station&, const std::string&) {}

// Will report a record of the followed station; none without the GPS input.
bool followedGpsPending(const Station&) { return false; }

// Will commit the followed station's record; none without the GPS input.
void commitFollowedGps(Station&) {}

// The line is switched by the DTR bit of the TNC port (clear for the GPS,
// DTR and RTS set for the TNC); the timing and notices come with the GPS input.
void hspSwitch(Station& st, bool toGps) {
    SerialPort* port = tncSerial(st);
    if (!port) return;
    if (toGps)
        port->setModemControl(port->modemControl() & ~kModemDtr);
    else
        port->setModemControl(port->modemControl() | kModemDtr | kModemRts);
}

// Will set the refresh timer of the instrument screens.
void setInstrumentRefreshTime(Station&, double) {}

}  // namespace zelt
