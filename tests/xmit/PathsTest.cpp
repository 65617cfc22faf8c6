/*
 * Checks how the digipeater path is chosen, looked up, edited by menu and handed to the TNC. A
 * path is first pending and comes into force once changeTncPath has dealt with it, so the tests
 * compare the path in force with the bytes captured by tnc.take(). SetDigiPath draws among the
 * alternates, while DigiPathMenu changes the stored records and settings. Each test starts with a
 * TNC attached, the RELAY,WIDE path in force and an old last transmission, so a change does not
 * pause unless a test asks for it.
 */
#include "xmit/Paths.h"

#include <gtest/gtest.h>

#include "XmitFixture.h"
#include "core/Record.h"
#include "xmit/TncLink.h"

namespace zelt::test {
namespace {

class Paths : public XmitTest {
protected:
    void SetUp() override {
        XmitTest::SetUp();
        attachTnc();
        st.tnc.unprotoWord = "UN ZELT";
        // Matches the standard path of the settings, so choosing the standard path counts as no
        // change and writes nothing.
        pathInForce(st) = " VIA RELAY,WIDE";
        st.tnc.lastTransmit = now() - 100;
    }
    // Entry 0 is the standard path and entries 1 to 3 are the alternates, in the order in which
    // their draws are made.
    void alternates(const char* a1, float p1, const char* a2, float p2, const char* a3, float p3) {
        st.settings.altPathKeys = {"RW", a1, a2, a3};
        st.settings.altPathPercent = {0, p1, p2, p3};
    }
};

TEST_F(Paths, AlternateDrawsTheLastWinnerTakesThePath) {
    // Record 9 is free in the fixture; the third alternate needs a stored path to look up.
    st.settings.digiPaths[9] = "SW VIA SOUTH,WIDE";
    alternates("WW", 50, "NO", 50, "SW", 50);
    // An alternate at 50 percent wins when its draw is above 1 - 0.5. In the second row 0.51 wins
    // for WW while 0.2 and 0.3 fail, so WW stays; in the fourth all three win and SW, drawn last,
    // replaces the other two.
    struct Case {
        double r1, r2, r3;
        const char* path;
    } cases[] = {
        {0.49, 0.2, 0.0, " VIA RELAY,WIDE"},   // every draw fails: the standard path
        {0.51, 0.2, 0.3, " VIA WIDE,WIDE"},
        {0.51, 0.99, 0.1, ""},                 // "NO VIA NONE" is the direct path
        {0.99, 0.99, 0.51, " VIA SOUTH,WIDE"},
        {0.5, 0.5, 0.5, " VIA RELAY,WIDE"},    // 1 - 0.5 < r fails at r = 0.5
    };
    for (const Case& c : cases) {
        st.random.fixed = {c.r1, c.r2, c.r3};
        st.tnc.lastTransmit = now() - 100;
        SetDigiPath(st, 1);
        EXPECT_EQ(pathInForce(st), c.path) << c.r1 << " " << c.r2 << " " << c.r3;
        // All three draws are used up even when an earlier alternate has already won.
        EXPECT_TRUE(st.random.fixed.empty());
    }
}

TEST_F(Paths, ZeroPercentIsNeverTaken) {
    alternates("WW", 0, "NO", 0, "", 0);
    // At 0 percent a draw would have to exceed 1, so even 0.999999 fails.
    st.random.fixed = {0.999999, 0.999999, 0.999999};
    SetDigiPath(st, 1);
    EXPECT_EQ(pathInForce(st), " VIA RELAY,WIDE");
    EXPECT_EQ(tnc.take(), "");  // no change, nothing written
}

TEST_F(Paths, PathChangeWritesTheUnprotoCommandInCommandMode) {
    alternates("WW", 50, "", 0, "", 0);
    st.random.fixed = {0.9, 0.1, 0.1};
    SetDigiPath(st, 1);
    // The \x03 brings the TNC to command mode and conv takes it back. The unproto word is joined
    // directly to the path, which is why stored paths begin with a space.
    EXPECT_EQ(tnc.take(), "\x03UN ZELT VIA WIDE,WIDE\rconv\r");
    // Back to the standard path on the next report when the draw fails.
    st.random.fixed = {0.1, 0.1, 0.1};
    st.tnc.lastTransmit = now() - 100;
    SetDigiPath(st, 1);
    EXPECT_EQ(tnc.take(), "\x03UN ZELT VIA RELAY,WIDE\rconv\r");
    // Mode 0 keeps the pending path: nothing differs, nothing is written.
    SetDigiPath(st, 0);
    EXPECT_EQ(tnc.take(), "");
}

TEST_F(Paths, PathChangeWaitsFiveSecondsAfterTheLastTransmission) {
    // One of the five seconds has already passed, so the change still has about four to wait.
    st.tnc.lastTransmit = now() - 1;
    const double start = now();
    pendingPath(st) = " VIA WIDE";
    changeTncPath(st);
    EXPECT_GE(now() - start, 4.0);
    EXPECT_EQ(pathInForce(st), " VIA WIDE");
    // The pause notice is blanked once the change is made.
    EXPECT_EQ(cols(st.platform.display.textRow(st.platform.display.activePage(), 1), 61, 80),
              std::string(20, ' '));
}

TEST_F(Paths, WithoutATncThePathHoldsWithoutWaiting) {
    // With the port closed there is nothing to tell, yet the pending path must still come into
    // force.
    st.platform.ports.port(1).close();
    st.tnc.lastTransmit = now() - 1;
    const double start = now();
    pendingPath(st) = " VIA WIDE";
    changeTncPath(st);
    EXPECT_LT(now() - start, 0.5);
    EXPECT_EQ(pathInForce(st), " VIA WIDE");
}

// A record is a two-character name followed by " VIA " and the digipeaters. The path returned
// starts at column 3, so it keeps its leading space; NONE comes back as an empty path.
TEST_F(Paths, LookupNeedsTheNameAndViaAtColumnsThreeToSeven) {
    auto& p = st.settings.digiPaths;
    p[1] = "XY RELAY,WIDE";        // no " VIA ": not a path
    p[2] = "AB VIA WIDE";
    p[3] = "AB VIA OTHER";         // the first record of a name wins
    std::string path;
    EXPECT_FALSE(findPath(st, "XY", path));
    ASSERT_TRUE(findPath(st, "AB", path));
    EXPECT_EQ(path, " VIA WIDE");
    ASSERT_TRUE(findPath(st, "NO", path));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(findPath(st, "*", path));   // free records are never found
    EXPECT_FALSE(findPath(st, "", path));
    // A failed lookup leaves the path in force as it was.
    EXPECT_FALSE(lookupPath(st, "QQ"));
    EXPECT_EQ(pathInForce(st), " VIA RELAY,WIDE");
}

// The names come in record order, with "*" for a free record; the fixture fills only records 10 to
// 12.
TEST_F(Paths, MenuPromptListsTheTwelveNames) {
    EXPECT_EQ(digiPathPrompt(st),
              "Enter/List/Save/Del/Alt, *, *, *, *, *, *, *, *, *, NO, RW, WW");
}

// A name answer sets the standard path and its key, and also changes the TNC at once instead of
// waiting for the next report.
TEST_F(Paths, MenuNameAnswerMakesTheStandardPath) {
    DigiPathMenu(st, "WW");
    EXPECT_EQ(st.settings.unprotoPath, " VIA WIDE,WIDE");
    EXPECT_EQ(st.settings.altPathKeys[0], "WW");
    EXPECT_EQ(pathInForce(st), " VIA WIDE,WIDE");
    EXPECT_EQ(tnc.take(), "\x03UN ZELT VIA WIDE,WIDE\rconv\r");
}

TEST_F(Paths, MenuLooksUpALongAnswerByItsFirstTwoCharacters) {
    DigiPathMenu(st, "WWIDE");
    EXPECT_EQ(st.settings.unprotoPath, " VIA WIDE,WIDE");
    EXPECT_EQ(st.settings.altPathKeys[0], "WW");
    EXPECT_EQ(pathInForce(st), " VIA WIDE,WIDE");
}

TEST_F(Paths, MenuUnknownNameChangesNothing) {
    DigiPathMenu(st, "QQ");
    EXPECT_EQ(st.settings.unprotoPath, " VIA RELAY,WIDE");
    EXPECT_EQ(tnc.take(), "");
    Display& d = st.platform.display;
    EXPECT_EQ(rtrim(d.textRow(d.activePage(), st.exec.geo.bottomRow)),
              "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.");
}

TEST_F(Paths, MenuSaveStoresByNameOrInTheLastFreeRecord) {
    auto& p = st.settings.digiPaths;
    // The answer is queued before the call because the menu reads it while it runs.
    fake.keyboard.type("SW VIA SOUTH,WIDE\r");
    DigiPathMenu(st, "S");
    // Free records are taken from the highest number down, and 10 to 12 are in use, so the first
    // save lands in 9.
    EXPECT_EQ(p[9], "SW VIA SOUTH,WIDE");
    EXPECT_EQ(st.exec.currentPage, "DIGI");
    // The same name replaces its record; long answers are cut to 64.
    const std::string longPath = "SW VIA " + std::string(70, 'A');
    fake.keyboard.type(longPath + "\r");
    DigiPathMenu(st, "S");
    EXPECT_EQ(p[9], longPath.substr(0, 64));
    // Record 8 is still free, which shows that the second save replaced record 9 and did not add
    // another.
    EXPECT_EQ(p[8], "*");
    // Not a path: refused. Short answers are ignored.
    fake.keyboard.type("SWX RELAY\r");
    DigiPathMenu(st, "S");
    fake.keyboard.type("AB\r");
    DigiPathMenu(st, "S");
    EXPECT_EQ(p[8], "*");
    // A full table takes the new path in record 12.
    for (int i = 1; i <= 9; ++i) p[i] = "P" + std::to_string(i) + " VIA X";
    fake.keyboard.type("ZZ VIA Y\r");
    DigiPathMenu(st, "S");
    EXPECT_EQ(p[12], "ZZ VIA Y");
    // "SW" is a path name, never the Save command.
    p[5] = "SW VIA SOUTH";
    DigiPathMenu(st, "SW");
    EXPECT_EQ(st.settings.unprotoPath, " VIA SOUTH");
}

// Lookup stops at the first record of a name, so deleting only that one would bring the later WW
// record back into use.
TEST_F(Paths, MenuDeleteFreesEveryRecordOfTheName) {
    auto& p = st.settings.digiPaths;
    p[1] = "WW VIA W1";
    fake.keyboard.type("WW\r");
    DigiPathMenu(st, "D");
    EXPECT_EQ(p[1], "*");
    EXPECT_EQ(p[12], "*");
    EXPECT_EQ(p[11], "RW VIA RELAY,WIDE");
}

TEST_F(Paths, MenuAlternatesWithPercentagesUpToFifty) {
    // Name and percentage alternate; the empty third name ends the questions.
    fake.keyboard.type("WW\r80\rNO\r20\r\r");
    DigiPathMenu(st, "A");
    const Settings& s = st.settings;
    EXPECT_EQ(s.altPathKeys[1], "WW");
    // The typed 80 is held to 50.
    EXPECT_EQ(s.altPathPercent[1], 50);
    EXPECT_EQ(s.altPathKeys[2], "NO");
    EXPECT_EQ(s.altPathPercent[2], 20);
    EXPECT_EQ(s.altPathKeys[3], "");
    EXPECT_EQ(s.altPathPercent[3], 0);
    // The standard path gets what the alternates leave: 100 - 50 - 20 = 30.
    EXPECT_EQ(standardPathPercent(st), 30);
    // An empty first answer clears all three.
    fake.keyboard.type("\r");
    DigiPathMenu(st, "A");
    EXPECT_EQ(s.altPathKeys[1], "");
    EXPECT_EQ(s.altPathPercent[1], 0);
    EXPECT_EQ(s.altPathKeys[2], "");
}

TEST_F(Paths, TableShowsRecordsWithTheirPercentages) {
    alternates("WW", 25, "", 0, "", 0);
    st.settings.altPathKeys[0] = "RW";
    showPathTable(st);
    Display& d = st.platform.display;
    const int page = d.activePage();
    EXPECT_NE(d.textRow(page, 2).find(" DIGIPEATER PATHS SAVED "), std::string::npos);
    // Record n stands in row n + 3, so record 10 is in row 13. The standard path's share is worked
    // out as 100 - 25 = 75.
    EXPECT_EQ(cols(d.textRow(page, 2), 58, 76), " AltPATH Usage (%) ");
    EXPECT_EQ(rtrim(d.textRow(page, 4)), "*");
    EXPECT_EQ(rtrim(d.textRow(page, 13)), "NO VIA NONE");
    EXPECT_EQ(rtrim(d.textRow(page, 14)), fit("RW VIA RELAY,WIDE", 57) + " 75");
    EXPECT_EQ(rtrim(d.textRow(page, 15)), fit("WW VIA WIDE,WIDE", 57) + " 25");
}

TEST_F(Paths, PingSendsOnThePathInForce) {
    pingCommand(st);
    EXPECT_EQ(tnc.take(), "Ping!\r");
}

}  // namespace
}  // namespace zelt::test
