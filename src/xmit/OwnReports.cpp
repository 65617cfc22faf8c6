// The own status and position reports: their texts, the beacon reload, the
// change test and the growth of their periods.
#include "xmit/OwnReports.h"

#include <array>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/WeatherManual.h"
#include "maps/StationPlot.h"
#include "xmit/NextDue.h"
#include "xmit/Paths.h"
#include "xmit/SendToTnc.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr double kStatusFactor = 2.1;
constexpr double kPositFactor = 1.9;
constexpr double kChangedPeriod = 4;

bool isSlave(const Station& st) { return st.settings.masterSlave == -1; }
bool forced(const Station& st) { return st.xmit.forcedMarker == "X"; }
bool positionSet(const std::string& own) { return cols(own, 19, 22) != "0000"; }

// A GPS on its own port or sharing the TNC port.
bool gpsConfigured(const Station& st) {
    return on(st.settings.gpsEnabled) || on(st.settings.spmMode);
}

// A GPS that is configured and not switched off feeds the own entry.
bool liveGps(const Station& st) { return gpsConfigured(st) && !st.exec.sw.gpsInputOff; }

// Any instrument that writes the own position or weather.
bool sensorFed(const Station& st) {
    const Settings& s = st.settings;
    return gpsConfigured(st) || on(s.dfEnabled) || s.dfUnitType != 0 || s.wxStationType != 0;
}

// The weather-station tags written at the end of the own comment.
bool isWeatherTag(const std::string& tail) {
    static const std::array<const char*, 4> tags{"UII", "U2k", "Dvs", "Max"};
    for (const char* t : tags)
        if (tail == t) return true;
    return false;
}

// Writes one beacon-reload line and waits the pause that follows it.
void beaconLine(Station& st, std::string_view text, double pause) {
    tncWrite(st, text);
    tncPause(st, pause);
}

}  // namespace

void setNextPositTime(Station& st, double seconds) { st.xmit.nextPositTime = seconds; }
void setNextStatusTime(Station& st, double seconds) { st.xmit.nextStatusTime = seconds; }
void setPositPeriod(Station& st, double seconds) { st.xmit.positPeriod = seconds; }
void setStatusPeriod(Station& st, double seconds) { st.xmit.statusPeriod = seconds; }

void resetOwnReportTimes(Station& st) {
    const double now = st.platform.clock.seconds();
    st.xmit.nextStatusTime = now + 8;
    st.xmit.nextPositTime = now + 2;
}

void sensorPeriodChanged(Station& st, double answer) {
    st.xmit.nextPositTime = st.platform.clock.seconds();
    st.xmit.positPeriod = basicInt(answer / 2);
}

std::string statusReportText(const Station& st) {
    const std::string& status = st.tables.llist[0];
    if (on(st.settings.spaceFormat) || st.exec.sw.gridFormat)
        return "]" + std::string(1, colChar(st.tables.plist[0], 37)) + "[" + cols(status, 26, 80);
    return cols(status, 18, 80);
}

void reloadBeaconText(Station& st) {
    // Without a TNC there is nobody to answer: no lines and no notes.
    if (!tncSerial(st)) return;
    const std::string& own = st.tables.plist[0];

    beaconLine(st, std::string(1, kCommandMode), 0.1);
    std::string reply = readTncReply(st);
    if (reply.empty()) {
        tncWrite(st, "\r");
        tncPause(st, 0.05);
        reply = readTncReply(st);
    }
    if (right(reply, 4) != "cmd:") showTopRight(st, "TNC not responding ", 12);

    beaconLine(st, "MYCALL " + rtrim(st.exec.ownCall), 0.05);
    readTncReply(st);
    beaconLine(st, "D", 0.05);
    readTncReply(st);
    // The TNC's own beacon carries the last position marked as stopped; a
    // station whose position was never set has none to give.
    if (positionSet(own)) {
        beaconLine(st, "BT !" + rtrim(cols(own, 19, 37)) + "ZELT QRT @" + st.exec.utcStamp + "\r",
                   0.1);
        readTncReply(st);
    }
    beaconLine(st, st.tnc.unprotoWord + st.settings.unprotoPath + "\r", 0.1);
    pathInForce(st) = st.settings.unprotoPath;
    beaconLine(st, "conv", 0.05);
}

void XmtStatus(Station& st) {
    XmitState& x = st.xmit;
    const double now = st.platform.clock.seconds();
    if (!(now > x.nextStatusTime || forced(st))) return;
    if (!isSlave(st)) {
        if (on(st.settings.spaceFormat) || st.exec.sw.gridFormat) {
            SendToTnc(st, kSendSingle, statusReportText(st));
        } else {
            if (!forced(st)) reloadBeaconText(st);
            SendToTnc(st, kSendOwnReport, statusReportText(st));
        }
    }
    NextDue(st, x.statusPeriod, kStatusFactor, 1, true, x.nextStatusTime);
}

std::string positReportText(Station& st, int& q) {
    std::string& own = st.tables.plist[0];
    if (own.size() < 80) own = padRight(own, 80);

    double speed = 0;
    if (colChar(own, 41) == '/' && instr(cols(own, 42, 44), "%") == 0) speed = val(cols(own, 42, 44));
    if (colChar(own, 38) == 'P') speed = 0;

    const std::string tail = right(rtrim(own), 3);
    const char symbol = colChar(own, 37);
    const bool plain = speed == 0 && !liveGps(st) && !isWeatherTag(tail) &&
                       !(tail == "ual" && (symbol == '_' || symbol == 'W'));

    // Either form carries the current time: the plain form in the own entry
    // only, the time-stamped form on the air too.
    setCols(own, 11, 18, "@" + st.exec.utcStamp);
    std::string text;
    if (plain) {
        text = "=" + mid(own, 19);
        q = 2;
    } else {
        text = mid(own, 11);
        q = 9;
    }
    if (st.exec.sw.gridFormat) text = "]" + std::string(1, symbol) + "[" + mid(own, 38);
    return text;
}

void XmtPosit(Station& st) {
    XmitState& x = st.xmit;
    const double now = st.platform.clock.seconds();
    if (isSlave(st)) return;
    if (!(now > x.nextPositTime || forced(st))) return;

    SetDigiPath(st, 1);
    int q = 2;
    const std::string text = positReportText(st, q);
    if (st.exec.sw.gridFormat && st.exec.currentPage == page::kMap)
        DrwUnit(st, PlotLook::Usual, 0, st.tables.justFilter, 0, PlotMode::Plain);

    if (positionSet(st.tables.plist[0])) SendToTnc(st, kSendOwnReport, rtrim(text));

    const std::string& prev = x.prevPositText;
    if (mid(text, q, 19) != mid(prev, q, 19) || mid(text, q + 26) != mid(prev, q + 26)) {
        x.positPeriod = kChangedPeriod;
        if (sensorFed(st)) x.positPeriod = st.settings.instrumentXmitSecs / 2.0;
    }

    expireManualWeather(st);
    if (!forced(st)) NextDue(st, x.positPeriod, kPositFactor, 1, true, x.nextPositTime);
    x.prevPositText = text;
}

void setOwnStatusText(Station& st, const std::string& text) {
    makeTimeStamps(st);
    std::string& status = st.tables.llist[0];
    if (status.size() < 80) status = padRight(status, 80);
    setCols(status, 1, 10, st.exec.ownCall);
    setCols(status, 11, 17, st.exec.localStamp);
    setCols(status, 18, 25, ">" + st.exec.utcStamp);
    // Column 26 is the first text character only in meteor-scatter mode; a
    // new text clears it so that no older character goes on the air.
    setColChar(status, 26, ' ');
    setCols(status, 27, 80, text);
    st.xmit.statusPeriod = 8;
    st.xmit.nextStatusTime = st.platform.clock.seconds();
}

}  // namespace zelt
