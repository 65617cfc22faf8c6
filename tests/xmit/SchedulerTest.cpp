/*
 * Checks the periodic transmit pass, which sends whatever is due and then keeps the screen, the
 * hourly log and the alarms up to date. Tests set the next-send times in the shared state, run
 * passes with XmtCycle, ReportPass or run(), and compare the captured lines or the display.
 * Several results depend on what an earlier pass left behind, such as the last hour ticked, the
 * alarm already shown or the passes counted for a reply, so the order of calls matters. Tests of
 * the screen and log work mostly switch transmission off to keep reports out of the way.
 */
#include "xmit/Scheduler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "XmitFixture.h"
#include "core/Record.h"
#include "exec/TimeStamps.h"
#include "maps/MapList.h"
#include "maps/Projection.h"
#include "stations/StationTable.h"
#include "xmit/OwnReports.h"
#include "xmit/TncLink.h"

namespace zelt::test {
namespace {

class Scheduler : public XmitTest {
protected:
    void SetUp() override {
        XmitTest::SetUp();
        onTheAir();
        st.tnc.lastTransmit = now() - 3.5;
        // The last hour ticked is kept as a character, the hour plus 32, in column 1 of heard
        // record 0.
        setColChar(st.tables.heard[0], 1, static_cast<char>(12 + 32));  // no hourly tick at 12:00
    }
    std::string row(int r) {
        Display& d = st.platform.display;
        return d.textRow(d.activePage(), r);
    }
};

// Values are cut, not rounded: 59.9 gives "59" and 599 seconds give "9m". From ten minutes on, a
// mark stands for the tens and a digit for the units, so 1380 seconds, 23 minutes, give a double
// quote and 3. A time already past loses its sign and is cut to two characters, so -125 gives
// "12".
TEST(TimeCode, SecondsMinutesAndTheLongerBands) {
    struct Case {
        double s;
        std::string code;
    } cases[] = {
        {45, "45"},  {0, "0"},     {59.9, "59"},  {-3, "3"},     {-125, "12"},
        {125, "2m"}, {300, "5m"},  {599, "9m"},   {600, "'0"},   {1199, "'9"},
        {1380, "\"3"}, {1799, "\"9"}, {2000, std::string(1, static_cast<char>(243))},
        {2500, "f1"}, {3000, std::string(1, static_cast<char>(175))},
        {3660, std::string(1, static_cast<char>(176))},
    };
    for (const Case& c : cases) EXPECT_EQ(timeCode(1000 + c.s, 1000), c.code) << c.s;
}

TEST_F(Scheduler, FirstMinutesFollowTheGrowthRule) {
    resetOwnReportTimes(st);
    const double t0 = now();
    // Periods starting from 4 put the position reports near 2, 12, 32, 72, 151 and 303 seconds, so
    // 345 seconds are enough for the six expected below.
    std::vector<SentLine> sent = run(345);
    std::vector<SentLine> posits = reports(sent, '=');
    std::vector<SentLine> status = reports(sent, '>');

    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].text, ">221200z On the air");
    EXPECT_GE(status[0].time + 5.5, t0 + 8);
    // A due report waits for the next pass, so it may leave up to about one pass after its time.
    EXPECT_LE(status[0].time, t0 + 8 + 5.6);

    ASSERT_GE(posits.size(), 6u);
    EXPECT_EQ(posits[0].text, "=3900.00N/09600.00W-Test station");
    EXPECT_LE(posits[0].time, t0 + 2 + 5.6);
    // After the change of the first report the gaps follow 9.6, 20.2, 40.5, ...
    // (each pass comes 4.5 to 5.5 seconds after the previous one; a status
    // beacon reload in between takes a few seconds more).
    double period = 4;
    for (std::size_t i = 1; i < posits.size(); ++i) {
        // The period grows before it is used: the first gap is 4 * 1.9 + 2 = 9.6, the second 9.6 *
        // 1.9 + 2 = 20.24.
        period = period * 1.9 + 2;
        const double gap = posits[i].time - posits[i - 1].time;
        EXPECT_GE(gap, period - 6) << i;
        EXPECT_LE(gap, period + 11) << i;
    }
}

TEST_F(Scheduler, SilenceHoldsTransmissionFor400Seconds) {
    remoteSilence(st);
    EXPECT_FALSE(st.exec.transmitEnabled);
    EXPECT_TRUE(netMinimized(st));
    // A report is made due, so only the silence can be holding it back.
    st.xmit.nextPositTime = now() - 1;
    std::vector<SentLine> sent = run(395);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(st.exec.transmitEnabled);
    EXPECT_EQ(cols(row(1), 61, 65), "OFF! ");
    // 395 + 12 = 407 seconds, far enough past 400 for a pass to have noticed the end of the
    // silence.
    run(12);
    EXPECT_TRUE(st.exec.transmitEnabled);
    EXPECT_FALSE(netMinimized(st));
    EXPECT_FALSE(st.exec.netMinimized);
}

TEST_F(Scheduler, ReplyLineGoesOnTheSeventhPassAndWaitsWhileQrt) {
    // Both own reports are put far off so that only the reply line can appear in the output.
    st.xmit.nextStatusTime = now() + 5000;
    st.xmit.nextPositTime = now() + 5000;
    queueReplyLine(st, "K1ABC    :ack7");
    for (int pass = 1; pass <= 6; ++pass) {
        XmtCycle(st);
        EXPECT_EQ(tnc.take(), "") << pass;
    }
    XmtCycle(st);
    EXPECT_EQ(tnc.take(), "K1ABC    :ack7\r");
    EXPECT_TRUE(st.xmit.replyLine.empty());

    st.exec.sw.qrt = true;
    queueReplyLine(st, "K1ABC    :ack8");
    // Passes go on counting while QRT holds the line. After nine the wait of seven is over, so the
    // first pass after release sends it.
    for (int pass = 1; pass <= 9; ++pass) XmtCycle(st);
    EXPECT_EQ(tnc.take(), "");
    st.exec.sw.qrt = false;
    XmtCycle(st);
    EXPECT_EQ(tnc.take(), "K1ABC    :ack8\r");
}

TEST_F(Scheduler, PendingQueryGoesOutOnceOnTheNextPass) {
    st.xmit.nextStatusTime = now() + 5000;
    st.xmit.nextPositTime = now() + 5000;
    st.xmit.pendingQuery = "?ZELT? 39.5,-96.  , 64";
    st.xmit.queryPending = true;
    st.settings.masterSlave = -1;  // held while a SLAVE
    XmtCycle(st);
    // The query is held, not dropped: it goes out on the first pass after SLAVE is switched off.
    EXPECT_EQ(tnc.take(), "");
    st.settings.masterSlave = 0;
    XmtCycle(st);
    EXPECT_EQ(tnc.take(), "?ZELT? 39.5,-96.  , 64\r");
    XmtCycle(st);
    EXPECT_EQ(tnc.take(), "");
}

TEST_F(Scheduler, MidnightRebasesTheNextTimes) {
    // Times are seconds since midnight, so this is 86390 and the next times set below lie beyond
    // the end of the day.
    fake.clock.set(2026, 12, 22, 23, 59, 50);
    st.exec.transmitEnabled = false;
    st.xmit.statusPeriod = 1200;
    st.xmit.positPeriod = 600;
    st.xmit.nextStatusTime = now() + 1200;
    st.xmit.nextPositTime = now() + 600;
    st.msgs.outPeriod[3] = 90;
    st.msgs.outNextTime[3] = now() + 90;
    // Object 2 must lie within the count of position records for its time to be moved.
    st.tables.plistCount = 2;
    st.tables.objectPeriod[2] = 300;
    st.tables.nextObjectTime[2] = now() + 300;
    // This pass gives the later ones an earlier clock reading to compare with.
    ReportPass(st);
    // A GPS time lock moving the clock back a second is not midnight.
    fake.clock.advance(-1);
    ReportPass(st);
    EXPECT_NEAR(st.xmit.nextStatusTime, 86390 + 1200, 1e-6);
    // 86389 + 30 passes 86400, so the clock now reads 19 seconds. Each next time restarts as its
    // own period counted from midnight; left near 87590, the status would not come due all day.
    fake.clock.advance(30);
    ReportPass(st);
    EXPECT_EQ(st.xmit.nextStatusTime, 1200);
    EXPECT_EQ(st.xmit.nextPositTime, 600);
    EXPECT_EQ(st.msgs.outNextTime[3], 90);
    EXPECT_EQ(st.tables.nextObjectTime[2], 300);
}

TEST_F(Scheduler, HourlyTickWritesTheMailPageLine) {
    st.exec.transmitEnabled = false;
    // A blank column 1 reads as hour 0 (32 - 32), which differs from 12, so the first pass ticks.
    st.tables.heard[0] = std::string(23, ' ');
    st.tables.heard[5] = fit("%", 23);
    XmtCycle(st);
    EXPECT_EQ(firstHourLabel(st), 12);
    // The tick moves the record one column to the right, making room for the new hour.
    EXPECT_EQ(cols(st.tables.heard[5], 1, 2), " %");
    EXPECT_EQ(st.msgs.mailIndex, 1);
    EXPECT_EQ(rtrim(st.msgs.mail[1]), "TIME * TICK:12-22-2026 12:00:00");
    XmtCycle(st);  // same hour: no tick
    EXPECT_EQ(st.msgs.mailIndex, 1);
    fake.clock.advance(3600);
    XmtCycle(st);
    EXPECT_EQ(st.msgs.mailIndex, 2);
    fake.clock.advance(3600);
    XmtCycle(st);
    // Two ticks in a row with no traffic between: the line is overwritten.
    EXPECT_EQ(st.msgs.mailIndex, 2);
    EXPECT_EQ(rtrim(st.msgs.mail[2]), "TIME * TICK:12-22-2026 14:00:00");
}

TEST_F(Scheduler, ToGoClockAndPageStamps) {
    st.xmit.nextStatusTime = now() + 45.5;
    st.xmit.nextPositTime = now() + 300;
    st.xmit.objectsExist = true;
    st.xmit.nextObjectTime = now() + 1380;
    st.xmit.messagesWaiting = true;
    st.xmit.nextMessageTime = now() + 2000;
    // The object and message parts appear only with their flags set. Without outgoing lines the M
    // part is left out even though messagesWaiting is set.
    EXPECT_EQ(toGoText(st), "ToGo:S45 P5m O\"3");  // M only with outgoing lines
    st.msgs.outCount = 1;
    st.exec.transmitEnabled = false;
    EXPECT_EQ(toGoText(st), std::string("OFF! S45 P5m O\"3 M") + static_cast<char>(243));

    st.exec.currentPage = page::kPositions;
    makeTimeStamps(st);
    statusDisplays(st);
    EXPECT_EQ(cols(row(1), 56, 60), "1200 ");
    EXPECT_EQ(cols(row(4), 12, 18), "221700z");
    st.settings.clockIsUtc = -1;
    // The stamps are made again because the setting has changed. The hour stays 12; only the z is
    // added.
    makeTimeStamps(st);
    st.exec.currentPage = page::kLatest;
    statusDisplays(st);
    EXPECT_EQ(cols(row(1), 56, 60), "1200z");
    EXPECT_EQ(cols(row(4), 19, 25), "221200z");
}

// Settings are mostly left on from step to step, so each new notice must win over those already
// active, not merely appear by itself.
TEST_F(Scheduler, ModeNoticeLastCandidateWins) {
    EXPECT_EQ(modeNotice(st), "");
    st.settings.autoPrint = 3;
    EXPECT_EQ(modeNotice(st), "PRINT Blns,Msgs");
    st.settings.autoPrint = 0;
    st.settings.dxMode = -1;
    st.settings.masterSlave = -1;
    EXPECT_EQ(modeNotice(st), " Mode is set to  SLAVE   ");
    st.settings.spaceFormat = -1;
    st.xmit.spaceSuccess = true;
    EXPECT_EQ(modeNotice(st), " Mode is set to  SUCCESS ");
    st.settings.autospace = -1;
    st.xmit.spaceSuccess = false;
    EXPECT_EQ(modeNotice(st), " Mode is set to  AUTO!   ");
    st.exec.sw.gridFormat = true;
    // The grid square shown is taken from the unproto word, after "UN ".
    st.tnc.unprotoWord = "UN EM29qb";
    EXPECT_EQ(modeNotice(st), " Mode is set to  GS=EM29qb");
    st.settings.altNetTo = "NET1";
    EXPECT_EQ(modeNotice(st), " Mode is set to  NET1");
    st.exec.sw.meteorScatter = true;
    st.xmit.msSector = 3;
    st.xmit.msDutyCycle = 25;
    EXPECT_EQ(modeNotice(st), "MScat Sectr 3 25% Secs 00");
    statusDisplays(st);
    EXPECT_EQ(rtrim(fromCol(row(2), 54)), "MScat Sectr 3 25% Secs 00");
}

TEST_F(Scheduler, WeatherAlarmSoundsEveryPassAndShowsTheStationOnce) {
    st.exec.transmitEnabled = false;
    // The alarm holds a station's record index, so 0 is a real station and -1 means no alarm.
    st.tables.alarm = 0;
    st.tables.current = -1;
    fake.speaker.tones.clear();
    XmtCycle(st);
    const std::size_t afterOne = fake.speaker.tones.size();
    EXPECT_GT(afterOne, 0u);
    EXPECT_EQ(st.tables.current, 0);
    EXPECT_EQ(st.xmit.alarmShown, 0);
    // Moving the selection away reveals whether the next pass would show the station again.
    st.tables.current = -1;
    XmtCycle(st);
    EXPECT_EQ(fake.speaker.tones.size(), 2 * afterOne);
    EXPECT_EQ(st.tables.current, -1);  // shown once only
    st.tables.alarm = -1;
    XmtCycle(st);
    EXPECT_EQ(fake.speaker.tones.size(), 2 * afterOne);
}

TEST_F(Scheduler, ProximityRingOnTheMap) {
    st.exec.transmitEnabled = false;
    st.exec.currentPage = page::kMap;
    st.settings.centreLat = 39;
    st.settings.centreLon = 96;
    st.tables.ownRefLat = 39;
    st.tables.ownRefLon = 96;
    st.tables.proximityRadius = 0.5;
    XmtCycle(st);
    Display& d = st.platform.display;
    const double x = Xval(st, 96), y = Yval(st, 39);
    // The radius in degrees becomes a horizontal distance in pixels, so the ring should cross the
    // point r to the right of the centre.
    const double r = 0.5 * st.maps.pixelsPerDegree * 1.37;
    int red = 0;
    // A few pixels either way allow for rounding in the drawing.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (d.point(x + r + dx, y + dy) == 12) ++red;
    EXPECT_GT(red, 0);
    // The centre must not be red: the ring is an outline, not a filled disc.
    EXPECT_NE(d.point(x, y), 12);
}

TEST_F(Scheduler, RedrawPeriodCountsFromTheLatestRedraw) {
    // A redraw needs real map files, so the fixture maps are copied to the test's own directory
    // before the list is loaded.
    std::filesystem::copy(std::filesystem::path(ZELT_SOURCE_DIR) / "tests/fixtures/maps",
                          fake.dir.path(), std::filesystem::copy_options::recursive);
    st.settings.mapListName = "MAPLIST.TST";
    loadMapList(st);
    st.exec.transmitEnabled = false;
    st.exec.currentPage = page::kMap;
    st.settings.redraw = -1;
    st.settings.redrawSecs = 60;
    // A command redrew the map 30 s ago: the period has not run out.
    st.maps.lastRedrawTime = now() - 30;
    XmtCycle(st);
    EXPECT_DOUBLE_EQ(st.maps.lastRedrawTime, now() - 30);
    // 61 seconds exceed the 60 second period, so this pass redraws and records the new time.
    st.maps.lastRedrawTime = now() - 61;
    XmtCycle(st);
    EXPECT_NEAR(st.maps.lastRedrawTime, now(), 1);
}

TEST_F(Scheduler, TransmitMarkAndPacing) {
    st.exec.transmitEnabled = false;
    // The fixed draw makes the random part of the transmit mark exactly 0.75 seconds.
    st.random.fixed = {0.75};
    st.settings.hfMode = -1;
    XmtCycle(st);
    EXPECT_DOUBLE_EQ(st.exec.transmitMark, now() + 0.75);
    EXPECT_EQ(st.xmit.pacingFactor, 2);
}

}  // namespace
}  // namespace zelt::test
