/*
 * Moves the station clock to the minutes and seconds of a GPS time while a request is pending, and
 * moves the stored times with it, so that waits in progress keep their length. The clock is read
 * before it is adjusted, because both the size of the move and the midnight test need the old
 * reading. Serving a time clears the request, so later ones leave the clock alone.
 */
#include "instruments/GpsClock.h"

#include <cmath>

#include "alerts/Alerts.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "files/FilesState.h"

namespace zelt {

namespace {

constexpr double kDay = 86400;
constexpr double kHalfHour = 1800;

void shift(double& t, double by) { t += by; }

}  // namespace

bool gpsClockLockPending(const Station& st) { return st.instruments.gps.clockLockPending; }

// The NMEA log is open while its file channel holds an open output file.
bool nmeaLogOn(const Station& st) { return st.files.channel[kChannelNmea].out.isOpen(); }

double gpsClockDelta(const ClockReading& now, int gpsMinute, int gpsSecond) {
    // The target takes the clock's own hour. At 11:00:01 with GPS minutes 59:58 the difference is
    // 3597, which the loops bring to -3.
    const double target = now.hour * 3600.0 + gpsMinute * 60.0 + gpsSecond;
    double d = target - now.secondsSinceMidnight;
    while (d > kHalfHour) d -= 2 * kHalfHour;
    while (d <= -kHalfHour) d += 2 * kHalfHour;
    return d;
}

void shiftStationTimes(Station& st, double delta, double clockBefore) {
    // Times live on the seconds-since-midnight clock: when the move takes the
    // clock over midnight, they go over with it.
    double by = delta;
    // At 86399 a move of 3 gives a shift of -86397: a time of 86395 becomes -2, still 4 seconds
    // behind a clock that now reads 2.
    if (clockBefore + delta >= kDay) by -= kDay;
    if (clockBefore + delta < 0) by += kDay;
    XmitState& x = st.xmit;
    for (double* t : {&x.nextStatusTime, &x.nextPositTime, &x.nextObjectTime, &x.nextMessageTime,
                      &x.lastRunTime, &x.lastXmtTime, &x.chanLoadSampleTime, &x.digipeatSeenTime,
                      &x.spaceSuccessTime, &x.lastSpaceHeard, &st.exec.transmitMark,
                      &st.instruments.gps.lastFixTime, &st.instruments.gps.hspSwitchTime,
                      &st.instruments.gps.hold.time})
        shift(*t, by);
    // Zero stands for no start time and must stay zero; shifted, it would pass for a real one.
    if (x.silenceStart != 0) shift(x.silenceStart, by);
    for (double& t : st.tables.nextObjectTime) shift(t, by);
    for (double& t : st.msgs.outNextTime) shift(t, by);
}

void lockClockToGps(Station& st, const std::string& hhmmss) {
    GpsState& g = st.instruments.gps;
    // The length check covers the reads up to index 5. The hour digits are not used.
    if (!g.clockLockPending || hhmmss.size() < 6) return;
    const ClockReading before = st.platform.clock.now();
    const int minute = (hhmmss[2] - '0') * 10 + (hhmmss[3] - '0');
    const int second = (hhmmss[4] - '0') * 10 + (hhmmss[5] - '0');
    const double delta = gpsClockDelta(before, minute, second);
    st.platform.clock.adjust(delta);
    shiftStationTimes(st, delta, before.secondsSinceMidnight);
    g.clockLockPending = false;
    // The stamps are rebuilt after the move so that they show the corrected time.
    makeTimeStamps(st);
    showTop(st, "* PC now locked to GPS mins *", 14);
    sendMorse(st, "OK");
}

}  // namespace zelt
