// The special modes: meteor-scatter bursts by sector and duty cycle and their
// text, the meteor-scatter set-up, the SPACE and AUTOSPACE rules, the channel
// load figures and colours, and the digipeat check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Record.h"
#include "decode/ReceivePass.h"
#include "exec/Screen.h"
#include "platform/Display.h"
#include "xmit/SpecialModes.h"
#include "xmit/SpecialPass.h"
#include "xmit/TncLink.h"
#include "xmit/XmitFixture.h"

namespace zelt::test {
namespace {

struct SpecialModes : XmitTest {
    void SetUp() override {
        XmitTest::SetUp();
        fake.clock.set(2024, 5, 22, 12, 0, 0);
    }
    Display& d() { return fake.display; }
    std::string textRow(int row) { return d().textRow(d().activePage(), row); }
    int bottomRow() const { return st.exec.geo.bottomRow; }
    // The colour of the box around the bottom row at its left edge x.
    int bottomBox(double x) { return d().point(x, st.exec.geo.bottom.y1); }
    // Moves the clock to the second of the minute 12:00.
    void atSecond(int second) { fake.clock.set(2024, 5, 22, 12, 0, second); }
    // The lines one burst sent to the TNC.
    std::vector<std::string> burst() {
        meteorBurst(st);
        return linesOf(tnc.take());
    }
};

// ---- meteor scatter ----

TEST_F(SpecialModes, BurstsGoInTheOwnSectorByDutyCycle) {
    attachTnc();
    st.xmit.msSector = 2;
    st.xmit.msDutyCycle = 50;  // every pass in the sector
    struct Case {
        int second;
        bool bursts;
    } cases[] = {{0, false}, {14, false}, {15, true}, {29, true}, {30, false}, {59, false}};
    for (const Case& c : cases) {
        atSecond(c.second);
        EXPECT_EQ(burst().empty(), !c.bursts) << c.second;
    }

    // A duty cycle of 0: one pass in three, by the draw.
    atSecond(20);
    st.xmit.msDutyCycle = 0;
    st.random.fixed = {0.5, 0.2, 0.34, 0.33};
    EXPECT_TRUE(burst().empty());   // 0.5 x 3 = 1.5
    EXPECT_EQ(burst().size(), 8u);  // 0.2 x 3 = 0.6: 8 lines
    EXPECT_TRUE(burst().empty());
    EXPECT_FALSE(burst().empty());
    // 8 + duty / 8 lines; an out-of-range duty cycle is held to 100.
    st.xmit.msDutyCycle = 50;
    EXPECT_EQ(burst().size(), 14u);
    st.xmit.msDutyCycle = 250;
    EXPECT_EQ(burst().size(), 20u);
    EXPECT_NE(textRow(2).find("TRANSMITTING MSCATTER"), std::string::npos);
    EXPECT_FALSE(fake.speaker.tones.empty());
}

TEST_F(SpecialModes, BurstTextIsTheWaitingLineOrTheStatus) {
    attachTnc();
    atSecond(5);
    st.xmit.msSector = 1;
    st.xmit.msDutyCycle = 100;
    EXPECT_EQ(burst().front(), "]-[ On the air");

    st.msgs.out[1] = "To W1AW     :Meet on 50.125 at 1800{4";
    st.msgs.outCount = 1;
    EXPECT_EQ(burst().front(), "Meet on 50.125 at 1800");
    // An acknowledged line is not burst.
    st.msgs.out[1] = "To W1AW     *ACK* on 50.125 at 1800{4";
    EXPECT_EQ(burst().front(), "]-[ On the air");
    // Two lines waiting: the status.
    st.msgs.out[1] = "To W1AW     :first{4";
    st.msgs.out[2] = "To W1AW     :second{5";
    st.msgs.outCount = 2;
    EXPECT_EQ(burst().front(), "]-[ On the air");
}

TEST_F(SpecialModes, MeteorScatterSetUp) {
    st.exec.sw.meteorScatter = true;
    st.settings.unprotoPath = " VIA RELAY,WIDE";
    fake.keyboard.type("95\r400\rSKED 50.125\r40\r\r");
    meteorScatterSetup(st);
    const std::string& status = st.tables.llist[0];
    EXPECT_EQ(cols(status, 1, 10), "N0CALL    ");
    EXPECT_EQ(colChar(status, 17), ' ');
    EXPECT_EQ(rtrim(cols(status, 26, 80)), "SKED 50.125^92");
    EXPECT_EQ(st.xmit.msDutyCycle, 40);
    EXPECT_EQ(st.xmit.msSector, 4);  // 096 W, 39 N: north-west
    EXPECT_EQ(st.settings.unprotoPath, "");
    EXPECT_EQ(pathInForce(st), "");

    // Empty answers keep the codes and the duty cycle; the sector is asked.
    fake.keyboard.type("\r\r\r\r2\r");
    meteorScatterSetup(st);
    EXPECT_EQ(rtrim(cols(status, 26, 80)), "^92");
    EXPECT_EQ(st.xmit.msDutyCycle, 40);
    EXPECT_EQ(st.xmit.msSector, 2);
    // A duty cycle beyond 100 is held there; a sector out of 1-4 is the default.
    fake.keyboard.type("\r\r\r300\r7\r");
    meteorScatterSetup(st);
    EXPECT_EQ(st.xmit.msDutyCycle, 100);
    EXPECT_EQ(st.xmit.msSector, 4);
}

TEST_F(SpecialModes, HeadingPowerAndSectorCodes) {
    struct Heading {
        double degrees;
        char code;
    } headings[] = {{0, '0'}, {95, '9'}, {100, 'A'}, {355, 'Z'}, {360, '0'}, {745, '2'}, {-10, 'Z'}};
    for (const Heading& h : headings) EXPECT_EQ(beamHeadingChar(h.degrees), h.code) << h.degrees;
    struct Power {
        double watts;
        char code;
    } powers[] = {{0, '1'}, {-5, '1'}, {50, '1'}, {100, '1'}, {400, '2'}, {8100, '9'}, {1e6, '9'}};
    for (const Power& p : powers) EXPECT_EQ(transmitPowerChar(p.watts), p.code) << p.watts;

    struct Sector {
        const char* position;
        int sector;
    } sectors[] = {{"3900.00N/07700.00W", 1}, {"3500.00N/07700.00W", 2},
                   {"3500.00N/12000.00W", 3}, {"3900.00N/12000.00W", 4},
                   {"3800.00N/09500.00W", 2}};
    for (const Sector& s : sectors) {
        setCols(st.tables.plist[0], 19, 36, s.position);
        EXPECT_EQ(defaultSector(st), s.sector) << s.position;
    }
}

// ---- space rules ----

TEST_F(SpecialModes, SpaceSuccessStretchesThePeriodsFor600Seconds) {
    st.settings.spaceFormat = -1;
    st.settings.maxPacketInterval = 1800;
    decodeLine(st, "N0CALL>ZELT,SAT*:>hello");
    EXPECT_TRUE(st.xmit.spaceSuccess);
    EXPECT_EQ(st.xmit.statusPeriod, 1800);
    EXPECT_EQ(st.xmit.positPeriod, 1800);
    EXPECT_EQ(st.xmit.nextStatusTime, now() + 1800);
    EXPECT_EQ(st.xmit.digipeatSeenTime, now());

    fake.clock.advance(600);
    spaceRules(st);
    EXPECT_TRUE(st.xmit.spaceSuccess);
    fake.clock.advance(1);
    spaceRules(st);
    EXPECT_FALSE(st.xmit.spaceSuccess);

    // Not digipeated: only the digipeat-seen time.
    fake.clock.advance(5);
    decodeLine(st, "N0CALL>ZELT:>hello");
    EXPECT_FALSE(st.xmit.spaceSuccess);
    EXPECT_EQ(st.xmit.digipeatSeenTime, now());
}

TEST_F(SpecialModes, AutospaceStartsAStatusBurstWhenTheSatelliteIsHeard) {
    st.settings.spaceFormat = -1;
    st.settings.autospace = -1;
    pathInForce(st) = " VIA SAT1";
    decodeLine(st, "SAT1>ZELT:>up here");
    EXPECT_EQ(st.xmit.lastSpaceHeard, now());
    fake.clock.advance(5);
    st.random.fixed = {0.5};
    spaceRules(st);
    EXPECT_EQ(st.xmit.statusPeriod, 4);
    EXPECT_EQ(st.xmit.nextStatusTime, now() + 7.5);
    EXPECT_EQ(st.xmit.lastSpaceHeard, 0);

    // Too old, or while the success holds: nothing.
    st.xmit.statusPeriod = 300;
    st.xmit.lastSpaceHeard = now() - 9;
    spaceRules(st);
    EXPECT_EQ(st.xmit.statusPeriod, 300);
    st.xmit.lastSpaceHeard = now() - 1;
    st.xmit.spaceSuccess = true;
    st.xmit.spaceSuccessTime = now();
    spaceRules(st);
    EXPECT_EQ(st.xmit.statusPeriod, 300);
}

// ---- channel load ----

TEST_F(SpecialModes, ChannelLoadFiguresAndColours) {
    struct Case {
        double packets, seconds;
        const char* text;  // empty: nothing shown
        int colour;
    } cases[] = {
        {20, 16, " Channel Load is at 250%", 12},  // cut to 24 characters
        {7, 16, " Channel Load is at 87% ", 14},
        {3, 16, " Channel Load is at 37% ", 10},
        {2, 16, "", 0},     // 25 %: not shown
        {50, 600, "", 0},   // a sample that old says nothing
    };
    for (const Case& c : cases) {
        d().clear();
        st.xmit.chanLoadCount = c.packets;
        st.xmit.chanLoadSampleTime = now() - c.seconds;
        ChanLoad(st);
        const std::string shown = mid(textRow(bottomRow()), 56, 24);
        if (*c.text) {
            EXPECT_EQ(shown, c.text) << c.packets;
            EXPECT_EQ(bottomBox(440), c.colour) << c.packets;
            EXPECT_EQ(bottomBox(439), 0) << c.packets;
        } else {
            EXPECT_EQ(rtrim(shown), "") << c.packets;
            EXPECT_EQ(bottomBox(440), 0) << c.packets;
        }
        EXPECT_EQ(st.xmit.chanLoadCount, 0);
        EXPECT_EQ(st.xmit.chanLoadSampleTime, now());
    }
}

TEST_F(SpecialModes, EveryLineReadCountsForTheChannelLoad) {
    attachTnc();
    tnc.answer("W1AW>ZELT:>one\rW1AW>ZELT:>two\rjunk\r");
    st.platform.wait(0.1);
    receivePass(st);
    EXPECT_EQ(st.xmit.chanLoadCount, 3);
}

// ---- digipeat check ----

TEST_F(SpecialModes, DigipeatWarningOncePerTransmission) {
    attachTnc();
    st.exec.transmitEnabled = true;
    pathInForce(st) = " VIA RELAY,WIDE";
    st.tnc.lastTransmit = now() - 14;
    st.xmit.digipeatSeenTime = now() - 30;
    digipeatCheck(st);
    EXPECT_EQ(left(textRow(bottomRow()), 53), " ZELT did not see a DIGIpeat of your last packet...  ");
    EXPECT_EQ(bottomBox(0), 12);
    // It never moves the last transmit time, so no path change is held up.
    EXPECT_EQ(st.tnc.lastTransmit, now() - 14);

    // Once per transmission.
    d().clear();
    fake.clock.advance(5);
    digipeatCheck(st);
    EXPECT_EQ(rtrim(textRow(bottomRow())), "");
    // A new transmission is checked again: heard digipeated, no warning.
    st.tnc.lastTransmit = now() - 14;
    st.xmit.digipeatSeenTime = now() - 10;
    digipeatCheck(st);
    EXPECT_EQ(rtrim(textRow(bottomRow())), "");
    EXPECT_EQ(st.xmit.digipeatCheckedFor, st.tnc.lastTransmit);
}

TEST_F(SpecialModes, DigipeatCheckConditions) {
    attachTnc();
    st.exec.transmitEnabled = true;
    st.xmit.digipeatSeenTime = now() - 100;
    struct Case {
        const char* path;
        double sinceTransmit;
        bool meteorScatter;
        bool warns;
    } cases[] = {
        {" VIA RELAY,WIDE", 14, false, true},  {" VIA RELAY,WIDE", 13, false, false},
        {" VIA GATE,WIDE", 14, false, false},  {" VIA W1", 14, false, false},
        {"", 14, false, false},                {" VIA RELAY,WIDE", 14, true, false},
    };
    for (const Case& c : cases) {
        d().clear();
        st.xmit.digipeatChecked = false;
        pathInForce(st) = c.path;
        st.tnc.lastTransmit = now() - c.sinceTransmit;
        st.exec.sw.meteorScatter = c.meteorScatter;
        digipeatCheck(st);
        EXPECT_EQ(textRow(bottomRow()).find("did not see a DIGIpeat") != std::string::npos, c.warns)
            << c.path << " " << c.sinceTransmit << " " << c.meteorScatter;
    }
}

}  // namespace
}  // namespace zelt::test
