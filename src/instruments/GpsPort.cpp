#include "instruments/GpsPort.h"

#include <algorithm>

#include "core/Record.h"
#include "core/Station.h"
#include "decode/ReceivePass.h"
#include "exec/ErrorTrap.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsCommands.h"
#include "instruments/GpsInput.h"
#include "instruments/NmeaReader.h"
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr double kGpsWindow = 2.2;
constexpr double kLineWait = 1.0;

bool ownPortGps(const Station& st) {
    const Settings& s = st.settings;
    return on(s.gpsEnabled) && !on(s.spmMode) && !st.exec.sw.gpsInputOff;
}

bool isSentenceLine(const std::string& line) {
    return !line.empty() && line[0] == '$' && colChar(line, 7) == ',';
}

// Bytes waiting on the port, into the pending text; false when the port failed.
bool takeBytes(Station& st, SerialPort& port, std::string& pending) {
    if (const int err = port.poll(); err != 0) {
        trapError(st, err);
        return false;
    }
    if (port.waiting() > 0) pending += port.read(static_cast<std::size_t>(port.waiting()));
    return true;
}

// The refresh has what the sentence choice asks for: with both, the GGA and
// then the course, so that the entry ends with the course and speed.
bool ownFixComplete(const Station& st) {
    const GpsState& g = st.instruments.gps;
    const float choice = st.settings.nmeaSentence;
    if (choice > 0) return g.ownGotPosition;
    if (choice < 0) return g.ownGotCourse;
    return g.ownGotPosition && g.ownGotCourse;
}

// One own GPS line through the reader and the commits of a decoded line.
void ownLine(Station& st, std::string& line) {
    clearPendingFix(st);
    StationTables& t = st.tables;
    t.commitRequest = false;
    st.decode.secondRequest = false;
    readNmea(st, line, 0);
    commitDecoded(st);
}

// With the satellite display up, the own GPS's lines go to it as they come.
void satellitesFromPort(Station& st) {
    SerialPort* port = secondSerial(st);
    if (!port || !ownPortGps(st)) return;
    std::string& pending = st.instruments.gps.portText;
    if (!takeBytes(st, *port, pending)) return;
    std::string line;
    while (st.exec.currentPage == page::kSatellites && cutLine(pending, line)) satPlotLine(st, line);
    if (pending.size() > kReceiveBufferSize) pending.clear();
}

void satelliteDisplay(Station& st) {
    if (st.exec.currentPage != page::kSatellites) return;
    satellitesFromPort(st);
    if (st.exec.currentPage != page::kSatellites) return;
    // A key ends the display; it is not a command.
    if (!st.platform.keyboard.readKey().empty()) endSatPlot(st);
}

}  // namespace

std::string readInstrumentLine(Station& st, SerialPort& port, std::string& pending,
                               double deadline) {
    const double start = st.platform.clock.seconds();
    std::string line;
    for (;;) {
        if (!takeBytes(st, port, pending)) return {};
        if (cutLine(pending, line)) return line;
        const double waited = elapsedSince(start, st.platform.clock.seconds());
        if (waited >= kLineWait || elapsedSince(deadline, st.platform.clock.seconds()) >= 0) {
            pending.clear();
            return {};
        }
        // The next byte, the line's second or the caller's deadline ends the sleep.
        st.platform.idle(std::min(secondsToLimit(st, start, kLineWait),
                                  secondsToLimit(st, deadline, 0)));
    }
}

void gpsPortRefresh(Station& st) {
    if (!ownPortGps(st) || !instrumentRefreshDue(st)) return;
    SerialPort* port = secondSerial(st);
    if (!port) return;
    GpsState& g = st.instruments.gps;
    const double start = st.platform.clock.seconds();
    g.lastFixTime = start;
    // What the port's buffer holds is old: the fix is read from what follows.
    port->discard();
    g.ownGotPosition = false;
    g.ownGotCourse = false;
    std::string pending;
    const double deadline = start + kGpsWindow;
    while (!ownFixComplete(st) && elapsedSince(deadline, st.platform.clock.seconds()) < 0) {
        std::string line = readInstrumentLine(st, *port, pending, deadline);
        if (isSentenceLine(line)) ownLine(st, line);
    }
    // With RMC alone no VTG is taken: the fix is complete as it stands.
    if (st.settings.nmeaSentence < 0 && g.hold.index == 0) commitHeldFix(st);
    g.lastFixTime = st.platform.clock.seconds();
}

void gpsPass(Station& st) {
    satelliteDisplay(st);
    commitFollowedGps(st);
    HspCheck(st);
    gpsPortRefresh(st);
}

}  // namespace zelt
