// The shared TNC/GPS line of the HSP mode: a switch on the line follows the
// DTR bit of the TNC port's modem-control register (clear for the GPS, DTR
// and RTS set for the TNC).
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsInput.h"
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr double kGpsWindow = 2.2;
constexpr float kDualPico = 9;
constexpr char kPicoGpsSelect = 5;

bool lineOnTnc(SerialPort& port) { return (port.modemControl() & kModemDtr) != 0; }

}  // namespace

void hspSwitch(Station& st, bool toGps) {
    SerialPort* port = tncSerial(st);
    if (!port) return;
    GpsState& g = st.instruments.gps;
    if (toGps) {
        port->setModemControl(port->modemControl() & ~kModemDtr);
        g.hspSwitchTime = st.platform.clock.seconds();
        showTopRight(st, "Toggling for NMEA...", 10);
        if (st.settings.tncType == kDualPico) port->write(std::string(1, kPicoGpsSelect));
    } else {
        port->setModemControl(port->modemControl() | kModemDtr | kModemRts);
        showTopRight(st, "HSP returned to TNC...", 12);
        g.lastFixTime = st.platform.clock.seconds();
        commitHeldFix(st);
    }
}

void HspCheck(Station& st) {
    if (!on(st.settings.hspMode)) return;
    SerialPort* port = tncSerial(st);
    if (!port) return;
    if (lineOnTnc(*port)) {
        if (!st.exec.sw.gpsInputOff && instrumentRefreshDue(st)) hspSwitch(st, true);
        return;
    }
    if (elapsedSince(st, st.instruments.gps.hspSwitchTime) > kGpsWindow) {
        hspSwitch(st, false);
        showTopRight(st, "HSP PORT TIME OUT...", 14);
    }
}

}  // namespace zelt
