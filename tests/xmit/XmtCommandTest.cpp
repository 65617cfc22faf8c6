/*
 * Exercises the operator's transmit command, the entry of the own status and the query command.
 * Keys are queued on the fake keyboard first, then the command runs and reads them. What it did is
 * judged from the bytes on the pty, the bottom row of the screen and the station's transmit state.
 * Queries are checked in the pending text, not on the line.
 */
#include "xmit/XmtCommand.h"

#include <gtest/gtest.h>

#include "XmitFixture.h"
#include "core/Record.h"
#include "exec/TimeStamps.h"
#include "stations/StationTables.h"
#include "support/Records.h"
#include "xmit/TncLink.h"

namespace zelt::test {
namespace {

class XmtCommandTest : public XmitTest {
protected:
    void SetUp() override {
        XmitTest::SetUp();
        onTheAir();
        st.tnc.lastTransmit = now() - 100;
        // Counters in this table are kept as a character 32 above their value, so this one stands
        // at 12.
        setColChar(st.tables.heard[0], 1, static_cast<char>(12 + 32));
        makeTimeStamps(st);
        // Nothing is due on its own during these tests.
        st.xmit.nextStatusTime = now() + 5000;
        // With both reports far in the future, anything sent comes from the command under test or
        // from the marker it leaves.
        st.xmit.nextPositTime = now() + 5000;
    }
    void xmt(const std::string& key) {
        fake.keyboard.type(key);
        XmtCommand(st);
    }
    std::string bottom() {
        Display& d = st.platform.display;
        return rtrim(d.textRow(d.activePage(), st.exec.geo.bottomRow));
    }
};

// Nine seconds must pass between two sends. The count in the message already reads 0 at 8.9 s, yet
// sending opens at exactly 9.
TEST_F(XmtCommandTest, SendsAtOnceAndRefusesWithinNineSeconds) {
    xmt("P");
    EXPECT_EQ(tnc.take(), "=3900.00N/09600.00W-Test station\r");
    const double first = st.xmit.lastXmtTime;
    EXPECT_EQ(st.xmit.forcedMarker, "X");
    struct Case {
        double after;
        const char* message;
    } cases[] = {
        {5, " XMT aborted.  You are transmitting too rapidly.  (Wait 3 secs)..."},
        {8.9, " XMT aborted.  You are transmitting too rapidly.  (Wait 0 secs)..."},
    };
    for (const Case& c : cases) {
        fake.clock.set(2026, 12, 22, 12, 0, 0);
        // Noon is 43200 seconds into the day, so the clock lands on first + after whatever time
        // the previous attempt used up.
        fake.clock.advance(first - 43200 + c.after);
        xmt("P");
        EXPECT_EQ(bottom(), c.message) << c.after;
        EXPECT_EQ(tnc.take(), "");
        // A refusal leaves the last time alone; otherwise repeated attempts would keep pushing the
        // end of the wait away.
        EXPECT_EQ(st.xmit.lastXmtTime, first);
    }
    fake.clock.set(2026, 12, 22, 12, 0, 0);
    fake.clock.advance(first - 43200 + 9);
    xmt("P");
    EXPECT_EQ(tnc.take(), "=3900.00N/09600.00W-Test station\r");
    EXPECT_DOUBLE_EQ(st.xmit.lastXmtTime, first + 9);
}

TEST_F(XmtCommandTest, AfterPositTheNextPassSendsEverythingOnceMore) {
    xmt("P");
    tnc.take();
    const double positPeriod = st.xmit.positPeriod;
    // Five seconds is inside the nine-second limit, but that limit belongs to the command and does
    // not hold back the scheduler's pass.
    fake.clock.advance(5);
    XmtCycle(st);
    // Forced: the status goes without the beacon reload, then the position.
    EXPECT_EQ(linesOf(tnc.take()),
              (std::vector<std::string>{">221200z On the air", "=3900.00N/09600.00W-Test station"}));
    EXPECT_NEAR(st.xmit.statusPeriod, 632, 1e-9);   // only the status period grows
    EXPECT_EQ(st.xmit.positPeriod, positPeriod);
    // The marker works once: the pass it forced clears it, so the next pass follows the normal
    // times again.
    EXPECT_EQ(st.xmit.forcedMarker, "");
}

TEST_F(XmtCommandTest, AllRunsTheReportPassAndClearsTheMarker) {
    xmt("A");
    EXPECT_EQ(linesOf(tnc.take()),
              (std::vector<std::string>{">221200z On the air", "=3900.00N/09600.00W-Test station"}));
    EXPECT_EQ(st.xmit.forcedMarker, "");
    EXPECT_TRUE(st.xmit.xmtUsed);
}

// A key that sends nothing must not start the nine-second wait, so the S at the end goes out at
// once although Z and A came just before.
TEST_F(XmtCommandTest, KeysThatSendNothingKeepTheLastTime) {
    xmt("Z");
    EXPECT_EQ(st.xmit.forcedMarker, "");
    EXPECT_FALSE(st.xmit.xmtUsed);
    // In SPACE format "All" is not available.
    st.settings.spaceFormat = -1;
    xmt("A");
    EXPECT_EQ(tnc.take(), "");
    EXPECT_EQ(st.xmit.forcedMarker, "");
    EXPECT_FALSE(st.xmit.xmtUsed);
    xmt("S");
    EXPECT_EQ(tnc.take(), "]-[ On the air\r");
}

TEST_F(XmtCommandTest, OwnStatusEntry) {
    fake.keyboard.type("qrv tonight\r");
    ownStatusEntry(st);
    // The entry is put into capitals and given a new time stamp.
    EXPECT_EQ(rtrim(cols(st.tables.llist[0], 18, 80)), ">221700z QRV TONIGHT");
    EXPECT_EQ(st.xmit.statusPeriod, 8);
    // Due now, so the next scheduler pass sends the new text without waiting out the old period.
    EXPECT_EQ(st.xmit.nextStatusTime, now());
    fake.keyboard.type("NONE\r");
    ownStatusEntry(st);
    // NONE removes the text but keeps the stamp.
    EXPECT_EQ(rtrim(cols(st.tables.llist[0], 18, 80)), ">221700z");
    // An empty answer changes nothing.
    st.tables.llist[0] = record(kOwnStatus);
    fake.keyboard.type("\r");
    ownStatusEntry(st);
    EXPECT_EQ(rtrim(st.tables.llist[0]), kOwnStatus);
    // LOCKED: not even asked.
    st.settings.lockMode = -1;
    fake.keyboard.type("CHANGED\r");
    ownStatusEntry(st);
    EXPECT_EQ(rtrim(st.tables.llist[0]), kOwnStatus);
    // The seven letters and the ENTER are still queued, which proves that nothing was read.
    EXPECT_EQ(fake.keyboard.keys.size(), 8u);
}

TEST_F(XmtCommandTest, QueryTexts) {
    st.maps.cursorLat = 39.5;
    st.maps.cursorLon = 96.25;
    struct Case {
        const char* keys;
        bool hf;
        const char* text;
    } cases[] = {
        // The area: latitude 7-12, commas at 13 and 21, the radius from 22.
        {"\r", false, "?ZELT? 39.5 ,-96.25 , 64"},
        {"\r", true, "?ZELT? 39.5 ,-96.25 , 4096"},
        {"100\r", false, "?ZELT? 39.5 ,-96.25 , 100"},
        {"K1ABC\rP", false, "K1ABC    :?ZELTP"},
        {"K1ABC\rD", false, "K1ABC    :?ZELTD"},
        {"K1ABC\rA", false, "K1ABC    :?ZELT?"},
        {"K1ABC\rHW2XYZ\r", false, "K1ABC    :?ZELTH W2XYZ"},
        {"9A1BC\rS", false, "9A1BC    :?ZELTS"},
    };
    int count = 0;
    for (const Case& c : cases) {
        st.settings.hfMode = c.hf ? -1 : 0;
        fake.keyboard.type(c.keys);
        queryCommand(st);
        ++count;
        EXPECT_EQ(st.xmit.pendingQuery, c.text) << c.keys;
        EXPECT_TRUE(st.xmit.queryPending);
        // The counter goes up by one per query, from 33 after the first to 40 after the eighth.
        EXPECT_EQ(static_cast<unsigned char>(colChar(st.tables.heard[kQueryCounter], 1)), 32 + count);
    }
}

// Latitude fills six columns and longitude seven, padded or cut to fit, with the first column kept
// for the sign: 42.33333 becomes " 42.33" and 71.12345 becomes "-71.123".
TEST_F(XmtCommandTest, AreaQueryKeepsItsColumnsForEveryPosition) {
    // A cursor on a whole degree or with many digits: the fields stay put.
    struct Case {
        double lat, lon;
        const char* latText;
        const char* lonText;
    } cases[] = {
        {39, 96, " 39   ", "-96    "},
        {-5, -120, "-5    ", " 120   "},
        {42.33333, 71.12345, " 42.33", "-71.123"},
    };
    for (const Case& c : cases) {
        st.maps.cursorLat = c.lat;
        st.maps.cursorLon = c.lon;
        fake.keyboard.type("\r");
        queryCommand(st);
        const std::string& q = st.xmit.pendingQuery;
        EXPECT_EQ(cols(q, 7, 12), c.latText) << q;
        EXPECT_EQ(colChar(q, 13), ',') << q;
        EXPECT_EQ(cols(q, 14, 20), c.lonText) << q;
        EXPECT_EQ(colChar(q, 21), ',') << q;
        // Four columns are asked for and three come back, so the text ends right after the radius.
        EXPECT_EQ(cols(q, 22, 25), " 64") << q;
    }
}

}  // namespace
}  // namespace zelt::test
