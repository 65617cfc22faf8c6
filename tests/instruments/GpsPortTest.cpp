// The GPS on the serial ports: the HSP switch of a shared TNC line with its
// time-outs, a GPS on its own port, the NMEA output and the waypoints to a
// GPS receiver, and the clock lock.
#include <gtest/gtest.h>

#include "decode/ReceivePass.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsClock.h"
#include "instruments/GpsCommands.h"
#include "instruments/GpsInput.h"
#include "instruments/GpsPort.h"
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"
#include "xmit/XmitFixture.h"

namespace zelt::test {
namespace {

// The three sentences share one time and place but differ elsewhere, so an entry shows which of
// them fed it: course and speed read 084/022 from the RMC and 054/005 from the VTG, and only the
// GGA has an altitude.
const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
const std::string kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// On/off settings in these tests hold -1 for on and 0 for off. The tests run on the fake clock,
// and now() counts its seconds since midnight.
class GpsPortTest : public XmitTest {
protected:
    PtyTnc gps;  // the far end of the second port

    // The base set-up has to run first, and the clock must be set before makeTimeStamps, because
    // the stamps are taken from it. The day 25 in later "@251235z" stamps comes from this date,
    // while the 1235 comes from the fix.
    void SetUp() override {
        XmitTest::SetUp();
        fake.clock.set(2026, 5, 25, 12, 30, 0);
        st.settings.clockIsUtc = -1;
        makeTimeStamps(st);
    }
    void attachGps() { attachSecondPort(gps, 4800); }
    // DTR tells who owns the shared line: raised it belongs to the TNC, dropped it belongs to the
    // GPS.
    bool lineOnTnc() { return (tncModemControl(st) & kModemDtr) != 0; }
    std::string topRight() { return fake.display.textRow(0, 1).substr(60, 20); }
    // Entry 0 of the P-List is the own station. Entries are padded to a fixed length, so the
    // blanks are cut before comparing.
    std::string own() { return rtrim(st.tables.plist[0]); }
};

TEST_F(GpsPortTest, HspSwitchesToTheGpsAfterTheRefreshPeriodAndTimesOut) {
    attachTnc();
    st.settings.hspMode = -1;
    st.settings.spmMode = -1;
    // Backdates the last refresh so that exactly five seconds of the period remain. The check on
    // the next line must therefore still leave the line with the TNC.
    setInstrumentRefreshTime(st, now() - st.settings.instrumentRefreshSecs + 5);
    HspCheck(st);
    EXPECT_TRUE(lineOnTnc()) << "the first switch comes 5 seconds after the TNC set-up";
    fake.clock.advance(5.5);
    HspCheck(st);
    EXPECT_FALSE(lineOnTnc());
    EXPECT_EQ(rtrim(topRight()), "Toggling for NMEA...");
    fake.clock.advance(2.0);
    HspCheck(st);
    EXPECT_FALSE(lineOnTnc()) << "2.2 seconds for the GPS";
    // Together with the two seconds before, 2.5 seconds have passed on the GPS side, which is over
    // the 2.2 second limit.
    fake.clock.advance(0.5);
    HspCheck(st);
    EXPECT_TRUE(lineOnTnc());
    // Both modem lines have to come back up, not just the DTR that lineOnTnc looks at.
    EXPECT_EQ(tncModemControl(st), kModemDtr | kModemRts);
    EXPECT_EQ(rtrim(topRight()), "HSP PORT TIME OUT...");
    HspCheck(st);
    EXPECT_TRUE(lineOnTnc()) << "the time-out is the new last fix time";
}

TEST_F(GpsPortTest, AnRmcOnTheSharedLineReturnsItToTheTnc) {
    attachTnc();
    st.settings.hspMode = -1;
    st.settings.spmMode = -1;
    st.settings.tncType = 9;  // the dual-pico selects its GPS with code 5
    hspSwitch(st, true);
    EXPECT_EQ(tnc.take(), "\x05");
    // The sentence goes straight into the TNC's line buffer, as if it had been received already.
    // The carriage return ends the line, so receivePass can take it as complete.
    st.tnc.lineBuffer += kRmc + "\r";
    receivePass(st);
    EXPECT_TRUE(lineOnTnc());
    EXPECT_EQ(topRight(), "Got complete RMC fix");  // the field holds 20 characters
    // Switching back commits the held record.
    EXPECT_EQ(own(), "N0CALL    @251235z4807.03N/01131.00E-084/022/ZELT/good RMC Fix");
}

TEST_F(GpsPortTest, AGpsOnItsOwnPortMovesTheOwnEntryAtEachRefresh) {
    attachGps();
    st.settings.gpsEnabled = -1;
    // A last refresh at midnight makes the next one long overdue at 12:30.
    setInstrumentRefreshTime(st, 0);
    gps.answer("GPS junk that waits is not read\r\n" + kGga + "\r\n$GPGSA,A,3,,,*00\r\n" + kRmc +
               "\r\n" + kVtg + "\r\n");
    const double start = now();
    gpsPortRefresh(st);
    // The entry is merged from three sentences: position and "good RMC Fix" from the RMC, 054/005
    // from the VTG in place of the RMC's 084/022, and 1789 feet from the GGA's 545.4 metres. The
    // GSA between them is passed over. Minutes are cut, not rounded: 4807.038 becomes 4807.03.
    EXPECT_EQ(own(), "N0CALL    @251235z4807.03N/01131.00E-054/005/ZELT/good RMC Fix/A=001789");
    EXPECT_LT(elapsedSince(start, now()), 2.2) << "a complete fix ends the reading";
    const std::string moved = own();
    gps.answer(kGga + "\r\n");
    gpsPortRefresh(st);
    EXPECT_EQ(own(), moved) << "not before the next refresh";
}

TEST_F(GpsPortTest, ASilentGpsHoldsTheStationAtMostTheWindow) {
    attachGps();
    st.settings.gpsEnabled = -1;
    setInstrumentRefreshTime(st, 0);
    gps.answer("$GPGGA,1235");  // a record cut short counts as empty
    const std::string before = own();
    const double start = now();
    gpsPortRefresh(st);
    EXPECT_EQ(own(), before);
    // The limit is the 2.2 second window plus a little slack for the last wait.
    EXPECT_LE(elapsedSince(start, now()), 2.4);
    // A reading without a fix still uses up the refresh. Otherwise a silent GPS would cost the
    // station the full window on every pass.
    EXPECT_FALSE(instrumentRefreshDue(st));
}

// A line read from the instrument port sleeps until the line's bytes arrive
// or its second is over.
TEST_F(GpsPortTest, ALineReadEndsWithItsBytesOrItsSecond) {
    attachGps();
    SerialPort* port = secondSerial(st);
    ASSERT_NE(port, nullptr);
    // Bytes that arrive beyond the end of a line stay in this buffer for the next read, so the
    // caller has to keep it between calls.
    std::string pending;
    // The arrival is timed on the fake clock, but the pty is a real device. That is why the
    // callback also sleeps for a moment of real time before the reader looks.
    fake.pump.arriveAfter(0.4, [&] {
        gps.answer(kGga + "\r\n");
        ::usleep(5000);  // the bytes pass the pty
    });
    double start = now();
    EXPECT_EQ(readInstrumentLine(st, *port, pending, start + 2.2), kGga);
    EXPECT_NEAR(elapsedSince(start, now()), 0.4, 1e-6);
    fake.pump.pumps = 0;
    pending.clear();  // the line feed after the carriage return
    start = now();
    // The caller's deadline is 2.2 seconds away, yet the read gives up after one: the limit for a
    // single line comes first.
    EXPECT_EQ(readInstrumentLine(st, *port, pending, start + 2.2), "");
    EXPECT_NEAR(elapsedSince(start, now()), 1.0, 0.011);
    // So few pumps in a whole second show that the read sleeps through its wait and does not spin.
    EXPECT_LE(fake.pump.pumps, 3);
}

TEST_F(GpsPortTest, NmeaOutputSentencesByteForByte) {
    // The entry is padded to the 80 characters of a table record, because the sentences are built
    // from its fields. The altitude leaves in feet, as the record holds it: "/A=001789" becomes
    // "001789,F".
    const std::string entry =
        fit("N0CALL    @251235z4807.03N/01131.00E-054/005/ZELT/good RMC Fix/A=001789", 80);
    // The GSA and GSV sentences do not depend on the entry: GpsOut sends the same two for a
    // different station in the next test.
    const std::vector<std::string> want{
        "$GPGGA,123519,4807.03,N,01131.00,E,4,,,001789,F,,,,*1F\r\n",
        "$GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9*30\r\n",
        "$GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43*79\r\n",
        "$GPVTG,054,T,,M,005,N,,K*4A\r\n"};
    EXPECT_EQ(gpsOutSentences(entry, "123519"), want);
    EXPECT_TRUE(gpsOutSentences(fit("W1AW      @251230z0000.00N/00000.00W/000/000", 80), "123519")
                    .empty())
        << "an entry without a position";
    // Without a course and speed there is no VTG.
    EXPECT_EQ(gpsOutSentences(fit("N0CALL    @251235z4807.03N/01131.00E-GGA/NUL/ZELT", 80), "1")
                  .size(),
              3u);
}

TEST_F(GpsPortTest, GpsOutWritesTheUtcHourWhateverTheZone) {
    attachGps();
    st.settings.nmeaOutput = -1;
    st.settings.clockIsUtc = 0;
    st.settings.timeZone = -5;  // 12:30 local is 17:30 UTC
    GpsOut(st, 0);
    // The own entry has neither course and speed nor altitude here, so the VTG is left out and the
    // GGA's altitude field stays empty, though its commas remain.
    EXPECT_EQ(gps.take(), "$GPGGA,173000,3900.00,N,09600.00,W,4,,,,F,,,,*0D\r\n"
                          "$GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9*30\r\n"
                          "$GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43*79\r\n");
    st.settings.nmeaOutput = 0;
    GpsOut(st, 0);
    EXPECT_EQ(gps.take(), "") << "only with G-OUT on";
}

TEST_F(GpsPortTest, WaypointsOfTheStationsWithAPosition) {
    attachGps();
    st.settings.gpsEnabled = -1;
    // Entry 0 is the own station and gets no waypoint, although it has a position. The others
    // start at 1, and plistCount is the index of the last one.
    StationTables& t = st.tables;
    t.plist[1] = fit("W1AW      @251235z4140.00N/07243.00W-", 80);
    // A waypoint name has room for six characters, and the end of a long call is kept: VERYLONG9
    // becomes YLONG9.
    t.plist[2] = fit("VERYLONG9 @251235z4140.00S/07243.00E-", 80);
    t.plist[3] = fit("WX1       _251235z4140.00N/07243.00W_", 80);   // a weather report
    t.plist[4] = fit("NEW1      @251230z0000.00N/00000.00W/000/000", 80);
    // Comma, star and dollar sign have a meaning in NMEA and would break the sentence, so they are
    // dropped from the name, which leaves ABC.
    t.plist[5] = fit("A,B*C$    @251235z4140.00N/07243.00W-", 80);
    t.plistCount = 5;
    Waypoints(st);
    EXPECT_EQ(gps.take(), "$GPWPL,4140.00,N,07243.00,W,W1AW\r\n"
                          "$GPWPL,4140.00,S,07243.00,E,YLONG9\r\n"
                          "$GPWPL,4140.00,N,07243.00,W,ABC\r\n");
}

// The GPS hour is absent on purpose: the delta is worked out from minute and second alone, so the
// zone of the station clock does not matter.
struct ClockCase {
    int hour, minute, second;   // the station clock
    int gpsMinute, gpsSecond;
    double delta;
};

// The difference within the hour is brought into the half hour around the clock. At 10:59:58 a GPS
// reading of 00:01 gives 1 - 3598 = -3597, and adding 3600 makes it 3 seconds forward.
TEST(GpsClock, DeltaKeepsTheHourAcrossItsBoundary) {
    const ClockCase cases[] = {
        {10, 59, 58, 0, 1, 3},       // 10:59:58 -> 11:00:01
        {11, 0, 1, 59, 58, -3},      // 11:00:01 -> 10:59:58
        {12, 30, 0, 31, 15, 75},
        {12, 0, 0, 30, 0, 1800},     // half an hour forward, not back
        {12, 30, 0, 0, 0, 1800},      // the half hour back is taken forward
        {23, 59, 58, 0, 1, 3},       // over midnight
    };
    for (const ClockCase& c : cases) {
        ClockReading r;
        r.hour = c.hour;
        r.minute = c.minute;
        r.second = c.second;
        // The reading holds the time both split and as seconds since midnight; both are filled so
        // that they agree.
        r.secondsSinceMidnight = c.hour * 3600.0 + c.minute * 60 + c.second;
        EXPECT_DOUBLE_EQ(gpsClockDelta(r, c.gpsMinute, c.gpsSecond), c.delta)
            << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST_F(GpsPortTest, ClockLockMovesTheClockAndTheScheduleTogether) {
    fake.clock.set(2026, 5, 25, 10, 59, 58);
    st.settings.spmMode = -1;
    XmitState& x = st.xmit;
    // Schedule times are absolute clock seconds. If the clock jumped 3 seconds alone, a wait of
    // 100 would shrink to 97.
    x.nextPositTime = now() + 100;
    x.nextStatusTime = now() + 200;
    x.lastRunTime = now() - 2;
    // The request only arms the lock. The clock moves when a later sentence brings a valid fix.
    requestGpsTimeSync(st);
    EXPECT_TRUE(gpsClockLockPending(st));
    // A void fix does not lock the clock.
    st.tnc.lineBuffer += "$GPRMC,110001,V,4807.038,N,01131.000,E,000.0,084.4,230394,,*0E\r";
    receivePass(st);
    EXPECT_TRUE(gpsClockLockPending(st));
    // Tones from earlier steps are cleared, so that the check at the end hears only those of the
    // lock.
    fake.speaker.tones.clear();
    st.tnc.lineBuffer += "$GPGGA,110001,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4B\r";
    const double before = now();
    receivePass(st);
    EXPECT_FALSE(gpsClockLockPending(st));
    const ClockReading r = st.platform.clock.now();
    EXPECT_EQ(r.hour, 11);
    EXPECT_EQ(r.minute, 0);
    EXPECT_EQ(r.second, 1);
    // The waits of the schedule are as long as before: only the GGA's pause passed.
    const double passed = 0.25;
    // Most of this is the jump itself, 10:59:58 to 11:00:01, since the fake clock barely runs
    // during the pass.
    EXPECT_GT(now() - before, 2.5);
    EXPECT_NEAR(x.nextPositTime - now(), 100, passed);
    EXPECT_NEAR(x.nextStatusTime - now(), 200, passed);
    EXPECT_LT(x.nextPositTime - now(), 100);
    EXPECT_NE(fake.display.textRow(0, 1).find("* PC now locked to GPS mins *"), std::string::npos);
    EXPECT_FALSE(fake.speaker.tones.empty()) << "OK in Morse";
}

TEST_F(GpsPortTest, ClockLockOverMidnightKeepsTheTimesBesideTheClock) {
    fake.clock.set(2026, 5, 25, 23, 59, 58);
    XmitState& x = st.xmit;
    x.nextPositTime = 86398 + 10;
    x.lastRunTime = 86395;
    requestGpsTimeSync(st);
    // The clock goes 3 seconds forward and wraps by 86400: the next position time is 86408 + 3 -
    // 86400 = 11, and the last run is 86395 + 3 - 86400 = -2. The distances to now() stay 10 and 3
    // seconds.
    lockClockToGps(st, "000001");
    EXPECT_NEAR(now(), 1, 1e-6);
    EXPECT_NEAR(x.nextPositTime, 11, 1e-6);
    EXPECT_NEAR(x.lastRunTime, -2, 1e-6) << "no midnight rebase follows";
}

}  // namespace
}  // namespace zelt::test
