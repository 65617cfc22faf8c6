#include "xmit/OwnReports.h"

#include <gtest/gtest.h>

#include "XmitFixture.h"
#include "core/Record.h"
#include "exec/TimeStamps.h"
#include "support/Records.h"
#include "xmit/TncLink.h"

namespace zelt::test {
namespace {

class OwnReports : public XmitTest {
protected:
    void SetUp() override {
        XmitTest::SetUp();
        onTheAir();
        st.tnc.lastTransmit = now() - 100;
        makeTimeStamps(st);  // 22 Dec 12:00 local, UTC 17:00
    }
    void own(const std::string& fromCol19) {
        st.tables.plist[0] = record("N0CALL    @010000z" + fromCol19);
    }
    std::string text() {
        int q = 0;
        return rtrim(positReportText(st, q));
    }
};

TEST_F(OwnReports, PositionFormsCharacterForCharacter) {
    ASSERT_EQ(st.exec.utcStamp, "221700z");
    struct Case {
        const char* entry;  // own entry from column 19
        const char* sent;
        int q;
    } cases[] = {
        // Stationary without GPS: the plain form.
        {"3900.00N/09600.00W-Home", "=3900.00N/09600.00W-Home", 2},
        // Moving: the time-stamped form, restamped with the current time.
        {"3900.00N/09600.00W>090/035Mobile", "@221700z3900.00N/09600.00W>090/035Mobile", 9},
        // Speed 000 is stationary.
        {"3900.00N/09600.00W>090/000Parked", "=3900.00N/09600.00W>090/000Parked", 2},
        // A PHG field has no speed.
        {"3900.00N/09600.00W#PHG5130Digi", "=3900.00N/09600.00W#PHG5130Digi", 2},
        // A "%" in the speed field is not a speed.
        {"3900.00N/09600.00W>090/%12x", "=3900.00N/09600.00W>090/%12x", 2},
        // Weather tags are whole three-character words.
        {"3900.00N/09600.00W_.../...WX UII", "@221700z3900.00N/09600.00W_.../...WX UII", 9},
        {"3900.00N/09600.00W_Dvs", "@221700z3900.00N/09600.00W_Dvs", 9},
        {"3900.00N/09600.00W-HI U", "=3900.00N/09600.00W-HI U", 2},
        // "ual" counts only with a weather symbol.
        {"3900.00N/09600.00W_Manual", "@221700z3900.00N/09600.00W_Manual", 9},
        {"3900.00N/09600.00W-Manual", "=3900.00N/09600.00W-Manual", 2},
    };
    for (const Case& c : cases) {
        own(c.entry);
        int q = 0;
        EXPECT_EQ(rtrim(positReportText(st, q)), c.sent) << c.entry;
        EXPECT_EQ(q, c.q) << c.entry;
        // Either way the own entry carries the current time stamp.
        EXPECT_EQ(cols(st.tables.plist[0], 11, 18), "@221700z");
    }
}

TEST_F(OwnReports, LiveGpsGivesTheTimeStampedForm) {
    own("3900.00N/09600.00W-Home");
    st.settings.gpsEnabled = -1;
    EXPECT_EQ(text(), "@221700z3900.00N/09600.00W-Home");
    st.exec.sw.gpsInputOff = true;
    EXPECT_EQ(text(), "=3900.00N/09600.00W-Home");
    st.exec.sw.gpsInputOff = false;
    st.settings.gpsEnabled = 0;
    st.settings.spmMode = -1;
    EXPECT_EQ(text(), "@221700z3900.00N/09600.00W-Home");
}

TEST_F(OwnReports, CompactGridForms) {
    st.exec.sw.gridFormat = true;
    own("3900.00N/09600.00W>090/035Mobile");
    EXPECT_EQ(text(), "]>[090/035Mobile");
    EXPECT_EQ(rtrim(statusReportText(st)), "]>[ On the air");
    st.exec.sw.gridFormat = false;
    st.settings.spaceFormat = -1;
    EXPECT_EQ(rtrim(statusReportText(st)), "]>[ On the air");
    st.settings.spaceFormat = 0;
    EXPECT_EQ(rtrim(statusReportText(st)), ">221200z On the air");
}

TEST_F(OwnReports, PositReportSendsGrowsAndRemembers) {
    own("3900.00N/09600.00W-Home of N0CALL");
    st.xmit.nextPositTime = now() - 1;
    XmtPosit(st);
    EXPECT_EQ(tnc.take(), "=3900.00N/09600.00W-Home of N0CALL\r");
    // The first report is a change: period 4, grown to 9.6.
    EXPECT_NEAR(st.xmit.positPeriod, 9.6, 1e-9);
    EXPECT_NEAR(st.xmit.nextPositTime, now() + 9.6, 1e-9);
    EXPECT_EQ(rtrim(st.xmit.prevPositText), "=3900.00N/09600.00W-Home of N0CALL");
    // Not yet due: nothing.
    XmtPosit(st);
    EXPECT_EQ(tnc.take(), "");
    // Unchanged text: the period grows from where it stood.
    fake.clock.advance(10);
    XmtPosit(st);
    EXPECT_EQ(tnc.take(), "=3900.00N/09600.00W-Home of N0CALL\r");
    EXPECT_NEAR(st.xmit.positPeriod, 9.6 * 1.9 + 2, 1e-9);
    // Columns 38-44 (course and speed) are not part of the change test.
    fake.clock.advance(30);
    own("3900.00N/09600.00W-Away of N0CALL");
    XmtPosit(st);
    EXPECT_NEAR(st.xmit.positPeriod, 20.24 * 1.9 + 2, 1e-9);
    // A new comment after them is a change again.
    fake.clock.advance(50);
    own("3900.00N/09600.00W-Away of N0CALL now");
    XmtPosit(st);
    EXPECT_NEAR(st.xmit.positPeriod, 9.6, 1e-9);
    tnc.take();
    // A sensor-fed station restarts at half the sensor period.
    fake.clock.advance(30);
    st.settings.wxStationType = 1;
    st.settings.instrumentXmitSecs = 540;
    own("3900.00N/09700.00W-Away of N0CALL now");
    XmtPosit(st);
    EXPECT_NEAR(st.xmit.positPeriod, 270 * 1.9 + 2, 1e-9);
}

TEST_F(OwnReports, UnsetPositionIsNeverSentButThePeriodGrows) {
    own("0000.00N/00000.00W/000/000");
    st.xmit.nextPositTime = now() - 1;
    XmtPosit(st);
    EXPECT_EQ(tnc.take(), "");
    EXPECT_NEAR(st.xmit.positPeriod, 9.6, 1e-9);
    EXPECT_FALSE(st.xmit.prevPositText.empty());
}

TEST_F(OwnReports, ForcedPositGoesOutWithoutGrowth) {
    own("3900.00N/09600.00W-Home");
    int q = 0;
    st.xmit.prevPositText = positReportText(st, q);
    st.xmit.positPeriod = 59;
    st.xmit.nextPositTime = now() + 500;
    st.xmit.forcedMarker = "X";
    XmtPosit(st);
    EXPECT_EQ(tnc.take(), "=3900.00N/09600.00W-Home\r");
    EXPECT_EQ(st.xmit.positPeriod, 59);
    EXPECT_NEAR(st.xmit.nextPositTime, now() + 500, 1);
}

TEST_F(OwnReports, SlaveSendsNoPositionAndNoStatus) {
    st.settings.masterSlave = -1;
    st.xmit.nextPositTime = now() - 1;
    st.xmit.nextStatusTime = now() - 1;
    XmtPosit(st);
    XmtStatus(st);
    EXPECT_EQ(tnc.take(), "");
    // The status period still grows; the position report is left alone.
    EXPECT_NEAR(st.xmit.statusPeriod, 300 * 2.1 + 2, 1e-9);
    EXPECT_EQ(st.xmit.positPeriod, 30);
}

TEST_F(OwnReports, StatusReloadsTheBeaconTextThenSendsTheStatus) {
    own("3900.00N/09600.00W-Home");
    st.tnc.unprotoWord = "UN ZELT";
    st.xmit.nextStatusTime = now() - 1;
    tnc.answer("cmd:\r");
    XmtStatus(st);
    std::vector<std::string> lines = linesOf(tnc.take());
    std::vector<std::string> expect = {
        "\x03MYCALL N0CALL", "D", "BT !3900.00N/09600.00W-ZELT QRT @221700z",
        "UN ZELT VIA RELAY,WIDE", "conv", ">221200z On the air",
    };
    EXPECT_EQ(lines, expect);
    EXPECT_EQ(pathInForce(st), " VIA RELAY,WIDE");
    Display& d = st.platform.display;
    EXPECT_EQ(rtrim(fromCol(d.textRow(d.activePage(), 1), 61)), "Sending to TNC");
    EXPECT_NEAR(st.xmit.statusPeriod, 632, 1e-9);
}

TEST_F(OwnReports, SilentTncIsReportedAndUnsetPositionHasNoBeacon) {
    own("0000.00N/00000.00W/000/000");
    st.tnc.unprotoWord = "UN ZELT";
    reloadBeaconText(st);
    Display& d = st.platform.display;
    EXPECT_EQ(rtrim(fromCol(d.textRow(d.activePage(), 1), 61)), "TNC not responding");
    std::vector<std::string> lines = linesOf(tnc.take());
    // The command-mode character, then an empty line (two returns) asking again.
    std::vector<std::string> expect = {"\x03", "MYCALL N0CALL", "D", "UN ZELT VIA RELAY,WIDE",
                                       "conv"};
    EXPECT_EQ(lines, expect);
}

TEST_F(OwnReports, ForcedStatusSkipsTheBeaconReload) {
    st.xmit.forcedMarker = "X";
    st.xmit.nextStatusTime = now() + 100;
    XmtStatus(st);
    EXPECT_EQ(tnc.take(), ">221200z On the air\r");
    EXPECT_NEAR(st.xmit.statusPeriod, 632, 1e-9);  // the status period grows even when forced
}

TEST_F(OwnReports, OwnStatusTextRewritesTheRecord) {
    std::string& rec = st.tables.llist[0];
    setColChar(rec, 26, 'D');  // left over from a meteor-scatter text
    fake.clock.advance(65);
    setOwnStatusText(st, "QRV 146.52");
    EXPECT_EQ(rtrim(rec), "N0CALL    221201 >221701z QRV 146.52");
    EXPECT_EQ(st.xmit.statusPeriod, 8);
    EXPECT_EQ(st.xmit.nextStatusTime, now());
    setOwnStatusText(st, " ");
    EXPECT_EQ(rtrim(rec), "N0CALL    221201 >221701z");
    EXPECT_EQ(rec.size(), 80u);
}

TEST_F(OwnReports, ScheduleMovesFromOutside) {
    resetOwnReportTimes(st);
    EXPECT_EQ(st.xmit.nextStatusTime, now() + 8);
    EXPECT_EQ(st.xmit.nextPositTime, now() + 2);
    sensorPeriodChanged(st, 9);  // half of 9 before the raise to 10: 4
    EXPECT_EQ(st.xmit.positPeriod, 4);
    EXPECT_EQ(st.xmit.nextPositTime, now());
}

}  // namespace
}  // namespace zelt::test
