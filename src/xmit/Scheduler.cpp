// The transmit scheduler pass and the report pass, with the timers that ride
// along: silence expiry, hourly tick, weather alarm, status displays,
// proximity ring, queued reply line, pending query and log save.
#include "xmit/Scheduler.h"

#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/HookedDisplay.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "files/BackupFiles.h"
#include "instruments/GpsClock.h"
#include "maps/MapRender.h"
#include "maps/Projection.h"
#include "msgs/Messages.h"
#include "platform/Display.h"
#include "stations/StationTable.h"
#include "xmit/Objects.h"
#include "xmit/OwnEntries.h"
#include "xmit/OwnReports.h"
#include "xmit/Paths.h"
#include "xmit/SendToTnc.h"
#include "xmit/SpecialPass.h"

namespace zelt {

namespace {

constexpr double kSilenceLimit = 400;
constexpr double kMidnightFall = 43200;   // a fall of the clock this large is midnight
// The sum must exceed the threshold: a new reply line waits through 5, 10, 15, 20, 25 and 30 and
// goes out at 35.
constexpr int kReplyStep = 5;
constexpr int kReplyThreshold = 30;
constexpr double kChanLoadGap = 15;
constexpr double kRingFactor = 1.37;
constexpr double kRingLimit = 30000;

// The date as mm-dd-yyyy and the time as hh:mm:ss.
std::string dateText(const ClockReading& c) {
    return twoDigits(c.month) + "-" + twoDigits(c.day) + "-" + std::to_string(c.year);
}

std::string timeText(const ClockReading& c) {
    return twoDigits(c.hour) + ":" + twoDigits(c.minute) + ":" + twoDigits(c.second);
}

// Undoes remoteSilence. The flag is tested first so that transmitting switched off in another way
// is not switched on here. With fabs, a large negative elapsed time ends the silence too.
void silenceExpiry(Station& st) {
    XmitState& x = st.xmit;
    if (!x.silenced) return;
    if (std::fabs(elapsedSince(st, x.silenceStart)) > kSilenceLimit) {
        x.silenced = false;
        x.silenceStart = 0;
        st.exec.transmitEnabled = true;
        st.exec.netMinimized = false;
    }
}

// The tone sounds on each pass while the index is valid, but the record is displayed once per
// index. Setting alarmShown back to -1 lets the same index be displayed again at the next alarm.
void weatherAlarm(Station& st) {
    const int a = st.tables.alarm;
    if (a < 0 || a > st.tables.plistCount) {
        st.xmit.alarmShown = -1;
        return;
    }
    toneSignal(st, kToneAlarm);
    if (st.xmit.alarmShown != a) {
        st.xmit.alarmShown = a;
        st.tables.current = a;
        showHooked(st, a);
    }
}

void proximityRing(Station& st) {
    const double radius = st.tables.proximityRadius;
    if (radius == 0 || st.exec.dozing || st.exec.currentPage != page::kMap) return;
    const double r = std::fabs(radius * st.maps.pixelsPerDegree * kRingFactor);
    // Written as a negation so that a NaN radius is dropped as well.
    if (!(r < kRingLimit)) return;
    const double x = Xval(st, st.tables.ownRefLon);
    const double y = Yval(st, st.tables.ownRefLat);
    st.platform.display.circle(x, y, r, 12);
}

void queuedReply(Station& st) {
    XmitState& x = st.xmit;
    if (x.replyLine.empty()) return;
    // Counting goes on while transmitting is off, so a line held back past the threshold goes out
    // on the first pass after transmitting returns.
    x.replyCounter += kReplyStep;
    if (x.replyCounter <= kReplyThreshold || !transmittingOn(st)) return;
    const std::string line = x.replyLine;
    x.replyLine.clear();
    x.replyCounter = 0;
    SetDigiPath(st, 1);
    SendToTnc(st, kSendSingle, line);
}

// Has no waiting count, unlike the reply line: the query goes out on the first pass with
// transmitting on. The flag alone is cleared; the text stays in place.
void pendingQuery(Station& st) {
    XmitState& x = st.xmit;
    if (!x.queryPending || !transmittingOn(st)) return;
    x.queryPending = false;
    SetDigiPath(st, 1);
    SendToTnc(st, kSendSingle, x.pendingQuery);
}

// Due times are seconds of the day. One set to 86450 before midnight would not be reached by a
// clock that starts again at 0, so these timers are set to fall due one period after midnight.
void rebaseAtMidnight(Station& st) {
    XmitState& x = st.xmit;
    x.nextStatusTime = x.statusPeriod;
    x.nextPositTime = x.positPeriod;
    for (int i = 1; i <= 10; ++i) st.msgs.outNextTime[i] = st.msgs.outPeriod[i];
    StationTables& t = st.tables;
    for (int i = 1; i <= t.plistCount && i < kPListValues; ++i)
        t.nextObjectTime[i] = t.objectPeriod[i];
}

void redrawPeriod(Station& st) {
    const Settings& s = st.settings;
    // A period of 0 turns the redraw off instead of redrawing on every pass.
    if (!on(s.redraw) || !(s.redrawSecs > 0) || st.exec.currentPage != page::kMap) return;
    // Counted from the latest full redraw, whatever caused it (the redraw
    // itself stores its start time).
    if (std::fabs(elapsedSince(st, st.maps.lastRedrawTime)) <= s.redrawSecs) return;
    redrawMap(st);
}

}  // namespace

bool transmittingOn(const Station& st) {
    return st.exec.transmitEnabled && !st.exec.sw.qrt && st.settings.masterSlave != -1;
}

// Minutes are cut to their last digit and the form around it tells the tens: 780 seconds is 13
// minutes, "'3"; 1260 is 21 minutes, "\"1"; 2460 is 41 minutes, "f1". Below 60, overdue times
// included, the first two digits of the seconds are shown without a sign, so 125 seconds overdue
// reads "12".
std::string timeCode(double t, double now) {
    const double s = std::trunc(t - now);
    const int d = static_cast<int>(std::fmod(std::fabs(std::trunc(s / 60)), 10.0));
    const std::string digit(1, static_cast<char>('0' + d));
    if (s < 60) return left(numText(std::fabs(s)), 2);
    if (s < 600) return digit + "m";
    if (s < 1200) return "'" + digit;
    if (s < 1800) return "\"" + digit;
    if (s < 2400) return std::string(1, static_cast<char>(240 + d));
    if (s < 3000) return "f" + digit;
    return std::string(1, static_cast<char>(175 + d));
}

std::string toGoText(Station& st) {
    const XmitState& x = st.xmit;
    const double now = st.platform.clock.seconds();
    std::string text = st.exec.transmitEnabled ? "ToGo:" : "OFF! ";
    text += "S" + timeCode(x.nextStatusTime, now);
    text += " P" + timeCode(x.nextPositTime, now);
    if (x.objectsExist) text += " O" + timeCode(x.nextObjectTime, now);
    if (st.msgs.outCount > 0 && x.messagesWaiting) text += " M" + timeCode(x.nextMessageTime, now);
    return text;
}

// Later tests overwrite the text of earlier ones, so the order of the lines is the order of
// priority: a SLAVE station with the NMEA log on shows "NMEA LOG". Meteor scatter comes last and
// replaces the label as well.
std::string modeNotice(Station& st) {
    const Settings& s = st.settings;
    const ExecSwitches& sw = st.exec.sw;
    const XmitState& x = st.xmit;
    std::string label = " Mode is set to  ";
    std::string text;
    if (s.autoPrint != 0) {
        const long mask = static_cast<long>(s.autoPrint);
        label = "PRINT";
        text.clear();
        if (mask & 1) text += " Blns";
        if (mask & 2) text += ",Msgs";
        if (mask & 4) text += ",Obj";
        if (mask & 8) text += ",Sta";
        if (mask & 16) text += ",Trf";
        if (mask & 32) text += ",Wx";
        if (mask & 64) text += ",Pos";
    }
    if (on(s.dxMode)) text = "DXclustr";
    if (sw.specialMode) text = "SPECIAL ";
    if (s.masterSlave == -1) text = "SLAVE   ";
    if (s.masterSlave == 1) text = "MASTER  ";
    if (nmeaLogOn(st)) text = "NMEA LOG";
    if (on(s.spaceFormat)) text = "SPACE   ";
    if (on(s.spaceFormat) && x.spaceSuccess) text = "SUCCESS ";
    if (on(s.autospace) && !x.spaceSuccess) text = "AUTO!   ";
    if (sw.gridFormat) text = "GS=" + right(st.tnc.unprotoWord, 6);
    if (!s.altNetTo.empty()) text = s.altNetTo;
    if (sw.meteorScatter) {
        label = "MScat Sectr" + strNum(x.msSector) + strNum(x.msDutyCycle) + "% Secs ";
        text = twoDigits(st.platform.clock.now().second);
    }
    return text.empty() ? std::string() : label + text;
}

void statusDisplays(Station& st) {
    ExecState& e = st.exec;
    if (e.dozing) return;
    printAt(st, 1, 56, mid(e.localStamp, 3, 4) + (on(st.settings.clockIsUtc) ? "z" : " "));
    showTopRight(st, toGoText(st), e.transmitEnabled ? 12 : 13);
    if (left(e.currentPage, 6) == page::kPositions) printAt(st, 4, 12, e.utcStamp);
    if (e.currentPage == page::kLatest) printAt(st, 4, 19, e.utcStamp);
    if (gpsClockLockPending(st)) showTop(st, "WAITING FOR NEXT GPS TIME...", 10);
    // Placed behind the dozing test, so this check does not run while dozing.
    digipeatCheck(st);
    const std::string notice = modeNotice(st);
    if (!notice.empty()) showRow2(st, notice, 14);
}

// Reads the hour from localStamp, so the stamps must be renewed first, as XmtCycle does.
void HourTick(Station& st) {
    const ClockReading now = st.platform.clock.now();
    hourlyRoll(st, static_cast<int>(val(mid(st.exec.localStamp, 3, 2))));
    expireBeamHeading(st);

    MsgState& m = st.msgs;
    int i = m.mailIndex;
    const bool tickHere = i >= 1 && i <= kMailLines && colChar(m.mail[i], 6) == '*' &&
                          colChar(m.mail[i - 1], 6) == '*';
    if (!tickHere) {
        ++i;
        // Lines run from 1 to kMailLines in a ring; an index out of range also comes back to 1.
        if (i > kMailLines || i < 1) i = 1;
    }
    m.mail[i] = fit("TIME * TICK:" + dateText(now) + " " + timeText(now), 80);
    m.mailIndex = i;
}

void ReportPass(Station& st) {
    XmitState& x = st.xmit;
    const double now = st.platform.clock.seconds();
    // From 86395 to 2 the clock falls by 86393 and the timers are rebased; a step back of one
    // minute leaves them alone. This comes before the reports, so that they run against the new
    // due times.
    if (now < x.lastRunTime - kMidnightFall) rebaseAtMidnight(st);
    x.lastRunTime = now;
    // The "X" marker lets the reports run while transmitting is off. It is cleared below, so it
    // holds for one pass.
    if (st.exec.transmitEnabled || x.forcedMarker == "X") {
        XmtStatus(st);
        XmtPosit(st);
        ObjPass(st);
        MsgPass(st, "");
    }
    x.forcedMarker.clear();
    redrawPeriod(st);
}

void XmtCycle(Station& st) {
    XmitState& x = st.xmit;
    const ClockReading reading = st.platform.clock.now();
    const double now = reading.secondsSinceMidnight;

    // The mark, the time stamps, a fresh seed.
    st.exec.transmitMark = now + st.random.next();
    makeTimeStamps(st, reading);
    // The factor of 1000 gives different seeds to passes that start within the same second.
    if (st.random.reseedFromClock) st.random.seed(static_cast<unsigned>(now * 1000.0));

    // The silence period, the hour tick of the heard counters, the weather alarm.
    silenceExpiry(st);
    if (firstHourLabel(st) != static_cast<int>(val(mid(st.exec.localStamp, 3, 2)))) HourTick(st);
    weatherAlarm(st);

    // The own reports, the status displays, the proximity ring.
    ReportPass(st);
    // Follows the report pass, which may redraw the map, so that the status text and the ring are
    // drawn after it.
    statusDisplays(st);
    proximityRing(st);

    // Objects wait twice as long between them on HF.
    x.pacingFactor = on(st.settings.hfMode) ? 2 : 1;

    // The queued reply line, then the operator's pending query.
    queuedReply(st);
    pendingQuery(st);

    // The log of the ALL page, when one was asked for.
    if (st.allPage.logSaveRequested) {
        // Cleared before the save, so one request gives one save.
        st.allPage.logSaveRequested = false;
        LogSave(st);
    }

    // The special modes: channel load, SPACE rules, meteor scatter bursts.
    if (std::fabs(elapsedSince(st, x.chanLoadSampleTime)) > kChanLoadGap) ChanLoad(st);
    spaceRules(st);
    if (st.exec.sw.meteorScatter && st.exec.transmitEnabled) meteorBurst(st);
}

void queueReplyLine(Station& st, std::string_view line) {
    // One line waits at a time: a newer one takes the place of the older
    // and keeps its turn.
    if (st.xmit.replyLine.empty()) st.xmit.replyCounter = 0;
    st.xmit.replyLine = std::string(line);
}

// A repeated command stores a new start time, so the silence is counted from the latest one.
void remoteSilence(Station& st) {
    st.exec.transmitEnabled = false;
    st.exec.netMinimized = true;
    st.xmit.silenced = true;
    st.xmit.silenceStart = st.platform.clock.seconds();
}

// Leaves transmitEnabled as it is, unlike silenceExpiry, which switches it on.
void clearSilence(Station& st) {
    st.xmit.silenced = false;
    st.xmit.silenceStart = 0;
    st.exec.netMinimized = false;
}

// Answers from the silenced flag, which the functions here set and clear together with
// exec.netMinimized.
bool netMinimized(const Station& st) { return st.xmit.silenced; }

}  // namespace zelt
