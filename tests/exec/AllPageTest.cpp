/*
 * Checks the rolling list of received lines and the screen pages drawn from it. Lines enter
 * through appendAllLine, which keeps the newest 78, may ask for a log save and may copy a line to
 * the printer. The page functions then draw from the station's state onto the fake display, where
 * the tests read the rows back. The list, its first shown index and the save request live in the
 * station's allPage state, so a test sets these before it draws. The fixture is built anew for
 * every test, and nothing carries over.
 */
#include "exec/AllPage.h"

#include <gtest/gtest.h>

#include "core/Record.h"
#include "support/FakePlatform.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::FakeStation;
using test::record;

// The references st and a point into fs, so fs has to be declared first: members are initialised
// in the order of declaration. Assigning to a therefore changes the station's own page state.
struct AllPage : ::testing::Test {
    FakeStation fs;
    Station& st = fs.st;
    AllPageState& a = st.allPage;

    // Reads display page 0 and drops the trailing blanks, so expected rows need no padding, but
    // leading blanks still count.
    std::string row(int r) { return rtrim(st.platform.display.textRow(0, r)); }
    std::string printed() { return fs.fake.dir.read("LPT1.TXT"); }
    // Numbering starts at 1 to match the list, where index 1 is the oldest line.
    void fillPage(int n) {
        for (int i = 1; i <= n; ++i) appendAllLine(st, "LINE" + std::to_string(i));
    }
};

TEST_F(AllPage, AppendKeepsAtMost78Lines) {
    fillPage(78);
    EXPECT_EQ(a.count, 78);
    EXPECT_FALSE(a.logSaveRequested);
    EXPECT_EQ(st.decode.tag, "Add:");
    appendAllLine(st, "NEWEST");
    EXPECT_EQ(a.count, 78);
    // The 79th line pushes LINE1 out and moves the others down one place, so index 1 now holds
    // LINE2 and index 78 the new line.
    EXPECT_EQ(rtrim(a.lines[1]), "LINE2");
    EXPECT_EQ(rtrim(a.lines[77]), "LINE78");
    EXPECT_EQ(rtrim(a.lines[78]), "NEWEST");
    // Lines are stored padded to the full 80 columns, which is why the other checks trim them.
    EXPECT_EQ(a.lines[78].size(), 80u);
    EXPECT_TRUE(a.logSaveRequested);  // nothing saved yet
}

TEST_F(AllPage, LogSaveRequestFollowsTheMarker) {
    struct Case {
        std::string marker;
        bool request;
    };
    // Before the append line 1 is LINE1 and line 2 is LINE2.
    const Case cases[] = {{"LINE1", true}, {"LINE2", true}, {"LINE3", false}, {"", true}};
    for (const Case& c : cases) {
        // A full reset is needed because the case before leaves 78 lines and perhaps a save
        // request that is still set.
        a = AllPageState{};
        fillPage(78);
        a.lastSavedMarker = c.marker;
        appendAllLine(st, "NEWEST");
        EXPECT_EQ(a.logSaveRequested, c.request) << c.marker;
    }
}

TEST_F(AllPage, PrintingByAutoPrintBits) {
    const std::string msg = record("NOCALL-9  221200 :KB3XYZ   :hello");
    const std::string bln = record("NOCALL-9  221200 :BLN1     :bulletin");
    const std::string status = record("NOCALL-9  221200 >status");
    // The value 2 prints station messages but neither bulletins nor status lines. The value 8,
    // used further down, prints status and position lines but no messages.
    st.settings.autoPrint = 2;
    appendAllLine(st, msg);
    appendAllLine(st, bln);
    appendAllLine(st, status);
    EXPECT_EQ(printed(), rtrim(msg) + "\r\n");
    // Printer output is added to the end of the file, so the line from the first round has to go
    // before the second is checked.
    std::filesystem::remove(fs.fake.dir.path() / "LPT1.TXT");
    st.settings.autoPrint = 8;
    appendAllLine(st, msg);
    appendAllLine(st, status);
    appendAllLine(st, record("NOCALL-9  221200 @position"));
    EXPECT_EQ(printed(), rtrim(status) + "\r\n" + "NOCALL-9  221200 @position\r\n");
}

TEST_F(AllPage, HeaderTitlesAndLogOffTone) {
    st.exec.utcStamp = "221700z";
    st.settings.logEnabled = 0;
    showAllHeader(st);
    EXPECT_EQ(st.exec.currentPage, "ALL");
    EXPECT_EQ(row(2), "    ALL NEW STATUS, MSGS and BLTNS Chronologically");
    EXPECT_EQ(left(row(4), 32), "CALL/NAME RECVED @221700z STATUS");
    // The warning begins at column 33, straight after the 32 columns of titles, and takes the
    // place of the word TEXT shown when the log is on.
    EXPECT_EQ(mid(row(4), 33), "[ LOG is off.  This will NOT be saved to disk ]");
    EXPECT_EQ(left(row(5), 17), "--------- ------ ");
    ASSERT_EQ(fs.fake.speaker.tones.size(), 1u);
    EXPECT_EQ(fs.fake.speaker.tones[0].frequency, 700);

    // The fake speaker collects tones, so the earlier one must be cleared before silence can be
    // checked.
    fs.fake.speaker.tones.clear();
    st.settings.logEnabled = -1;
    showAllHeader(st);
    EXPECT_TRUE(fs.fake.speaker.tones.empty());
    EXPECT_EQ(mid(row(4), 26), " STATUS TEXT");
}

TEST_F(AllPage, DxHeaderWithSpotFilter) {
    st.settings.dxMode = -1;
    st.settings.dxSpotFilter = 2;
    showAllHeader(st);
    EXPECT_EQ(mid(row(2), 3, 40), " ALL DX SPOTS, ANNOUNCEMENTS & WEATHER  ");
    EXPECT_EQ(mid(row(2), 60), " VHF spots only!");
    EXPECT_EQ(left(row(4), 13), "DX de SPOTTER");
    EXPECT_TRUE(fs.fake.speaker.tones.empty());
}

TEST_F(AllPage, PageListsFromFirstIndex) {
    fillPage(40);
    a.first = 16;
    int last = showAllPage(st, true);
    // The result is the index of the last line shown: rows 6 to 22 hold 17 lines, so a page that
    // starts at 16 ends at 32.
    EXPECT_EQ(last, 32);
    EXPECT_EQ(row(6), "LINE16");
    EXPECT_EQ(row(22), "LINE32");
    EXPECT_NE(row(5).find("Pg 2 of 3"), std::string::npos);
}

TEST_F(AllPage, SelectedStationListsOnlyItsLines) {
    st.tables.plist[3] = record("KB3XYZ    @");
    st.tables.llist[2] = record("KB3XYZ    221200 NEW");
    st.tables.currentL = 2;
    st.exec.selectedStation = 3;
    for (int i = 0; i < 30; ++i) {
        appendAllLine(st, (i % 3 == 0 ? "KB3XYZ    221200 >s" : "OTHER     221200 >o") +
                              std::to_string(i));
    }
    // A start of 16 does not apply while a station is selected: its lines are listed from the
    // oldest one, s0. Ten of the 30 lines match, from 0 to 27 in steps of 3, and fill rows 6 to
    // 15.
    a.first = 16;
    showAllPage(st, true);
    EXPECT_EQ(mid(row(2), 21, 31), "ONLY FROM THE STATION KB3XYZ");
    EXPECT_EQ(row(6), "KB3XYZ    221200 >s0");
    EXPECT_EQ(row(15), "KB3XYZ    221200 >s27");
    EXPECT_EQ(row(16), "");
}

TEST_F(AllPage, DigipeatersPageLayout) {
    StationTables& t = st.tables;
    t.llistCount = 3;
    t.pathLines[1] = record("*NOCALL-9>ZELT,RELAY*,WIDE");
    t.pathLines[2] = record(" LONGCALL-15>ZELT:");
    t.pathLines[3] = blankRecord();
    st.allPage.pathFirst = 1;
    showDigiPage(st);
    EXPECT_EQ(st.exec.currentPage, "LSD");
    EXPECT_EQ(row(2), "     DIGIPEATERS USED (raw packet headers)");
    // The call after the mark column is fitted to 9 characters so that the paths line up: NOCALL-9
    // gains a blank, and LONGCALL-15 is cut to LONGCALL-.
    EXPECT_EQ(row(6), "*NOCALL-9 >ZELT,RELAY*,WIDE");
    EXPECT_EQ(row(7), " LONGCALL->ZELT:");
    EXPECT_EQ(row(8), "");
    // The blank third path still counts, so the total agrees with llistCount.
    EXPECT_EQ(st.allPage.digiCount, 3);
    EXPECT_EQ(st.allPage.digiFirst, 1);
    EXPECT_EQ(left(row(st.exec.geo.statusRow2), 50),
              " Move cursor down and hit ENTER for more options. ");
}

TEST_F(AllPage, DxMessagesPage) {
    st.settings.dxMode = -1;
    st.tables.pathLines[1] = record("12345   1k   ALL  DX1ABC 1222 1700 subject");
    // In DX mode the test supplies the first index and the count itself, and the line is shown as
    // stored, without the call column of the digipeater page.
    st.allPage.digiFirst = 1;
    st.allPage.digiCount = 1;
    showDigiPage(st);
    EXPECT_EQ(st.exec.currentPage, "DXmsgs");
    EXPECT_EQ(row(2), "     DX Active MAIL MESSAGES accumulated");
    EXPECT_EQ(row(6), "12345   1k   ALL  DX1ABC 1222 1700 subject");
}

}  // namespace
}  // namespace zelt
