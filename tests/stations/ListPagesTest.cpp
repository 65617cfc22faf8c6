// The list pages as the operator reaches them through the dispatcher: the
// layouts read from the text mirror, the list cursor, the line commands, the
// JUST listing, the sort and the find command.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Record.h"
#include "exec/DispatchFixture.h"
#include "stations/ListPages.h"
#include "stations/StationTable.h"
#include "support/Keys.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::DispatchStation;
using test::EntryFields;
using test::extKey;

const std::string kDown = extKey(doskey::kDown);
const std::string kUp = extKey(doskey::kUp);
const std::string kPgDn = extKey(doskey::kPgDn);
const std::string kHome = extKey(doskey::kHome);

// Rows and columns count from 1. A list fills rows 6 to 22, which is 17 lines, but pages start 16
// entries apart, so the last line of one page is also the first of the next.
struct ListPages : ::testing::Test {
    DispatchStation f;
    // Refers into f, so it has to be declared after it.
    Station& st = f.st;

    // Entry i named CALLi at a position inside the map, stamped 22hhmmz.
    void put(int i, const std::string& name = "", char code = '>', const std::string& stamp = "221200z") {
        // An empty name stands for CALL and the index. The position is the same for every entry,
        // so tests tell entries apart by name, symbol or stamp.
        EntryFields e;
        e.name = name.empty() ? "CALL" + std::to_string(i) : name;
        e.code = code;
        e.stamp = stamp;
        e.lat = "3900.00N";
        e.lon = "07700.00W";
        st.tables.plist[static_cast<std::size_t>(i)] = test::entry(e);
        // plistCount is the highest index in use, not the number of entries, so replacing a lower
        // entry leaves it alone.
        if (i > st.tables.plistCount) st.tables.plistCount = i;
    }
    void putMany(int count) {
        // Entry 0 is the station's own, so putMany(3) fills the four entries 0 to 3.
        for (int i = 0; i <= count; ++i) put(i);
    }
    void heardLine(int l, const std::string& name, const std::string& stamp = "221200") {
        // The name is brought to nine columns, so the stamp starts in column 11, where the latest
        // page expects it.
        st.tables.llist[static_cast<std::size_t>(l)] =
            test::record(fit(name, 9) + " " + stamp + " >status of " + name);
        if (l > st.tables.llistCount) st.tables.llistCount = l;
    }
    std::string row(int r) { return f.row(r); }
    std::string name(int r) { return rtrim(cols(row(r), 1, 9)); }
};

TEST_F(ListPages, PositsPageLayoutAndPageCounter) {
    putMany(40);
    // With entries 0 to 40 the page number is 16 / 16 + 1 = 2 and the page count 40 / 16 + 1 = 3.
    st.lists.positsFirst = 16;
    f.press("P");
    EXPECT_EQ(st.exec.currentPage, "POSITS");
    EXPECT_EQ(cols(row(1), 1, 5), "KEY=P");
    EXPECT_EQ(cols(row(2), 3, 42), " POSITIONS  (80 yard Pos filter is on)  ");
    EXPECT_EQ(cols(row(2), 52, 78), "Use J cmd for symbol groups");
    EXPECT_EQ(rtrim(row(4)), "CALL/NAME @221700z  LAT      LONG    CSE SPD Comments");
    EXPECT_EQ(cols(row(5), 1, 70), "--------- -------z--------T---------$--- --- -------------------------");
    EXPECT_EQ(cols(row(5), 71, 80), "Pg 2 of 3 ");
    EXPECT_EQ(row(6), st.tables.plist[16]);
    // Row 22 is the 17th line, 16 + 16 = 32, and the same entry opens page 3.
    EXPECT_EQ(row(22), st.tables.plist[32]);
    EXPECT_EQ(cols(row(23), 1, 20), " @= ZELT,   /! TNC's");

    st.lists.positsFirst = 32;
    f.press("P");
    EXPECT_EQ(cols(row(5), 71, 80), "Pg 3 of 3 ");
    // On the last page entry 40 is eight lines below entry 32, hence row 6 + 8 = 14.
    EXPECT_EQ(row(14), st.tables.plist[40]);
    EXPECT_EQ(row(15), std::string(80, ' ')) << "a blank row after the last entry";
    // The next page would start at 48, past the last entry, so the listing returns to 0.
    f.press(kPgDn);
    EXPECT_EQ(st.lists.positsFirst, 0) << "PgDn wraps to the first page";
    EXPECT_EQ(row(6), st.tables.plist[0]);
    EXPECT_EQ(cols(row(5), 71, 80), "Pg 1 of 3 ");
}

TEST_F(ListPages, PositsTitlesFollowTheFilters) {
    putMany(2);
    // The switches are read when the page is drawn, so they are set before the key. The two titles
    // take the places that held the 80 yard text and the J hint in the test above.
    st.exec.sw.positionFilter = true;
    st.exec.sw.fixedFilter = false;
    f.press("P");
    EXPECT_EQ(cols(row(2), 3, 51), " PFilter=30 ft and all WX/DF data will be saved. ");
    EXPECT_EQ(cols(row(2), 52, 79), "*** !Fixed Filter is off ***");
}

TEST_F(ListPages, LatestPageLayout) {
    heardLine(0, "N0CALL");
    for (int l = 1; l <= 20; ++l) heardLine(l, "ST" + std::to_string(l));
    f.press("L");
    EXPECT_EQ(st.exec.currentPage, "LSL");
    EXPECT_EQ(cols(row(2), 5, 44), " LATEST STATUS PACKET from each station ");
    EXPECT_EQ(rtrim(row(4)), "CALL/NAME RECVED @221700z STATUS TEXT");
    EXPECT_EQ(cols(row(5), 1, 16), "--------- ------");
    EXPECT_EQ(cols(row(5), 71, 80), "Pg 1 of 2 ");
    EXPECT_EQ(row(6), st.tables.llist[0]);
    EXPECT_EQ(row(22), st.tables.llist[16]);
    f.press(kPgDn);
    EXPECT_EQ(row(6), st.tables.llist[16]);
    EXPECT_EQ(row(10), st.tables.llist[20]);
    EXPECT_EQ(row(11), std::string(80, ' '));
}

// Twelve packets in the current hour and none before: "12" in the first
// column, then 22 times " .".
TEST_F(ListPages, HeardPageCountsPerHour) {
    heardLine(0, "N0CALL");
    heardLine(1, "W3ABC");
    // Each hour is one character, the count plus 32, so a blank means zero. The string has 23 of
    // them, the current hour first.
    st.tables.heard[1] = std::string(1, static_cast<char>(32 + 12)) + std::string(22, ' ');
    st.tables.heard[0] = std::string(1, static_cast<char>(32 + 17)) + static_cast<char>(32 + 16) +
                         std::string(21, ' ');
    // 32 + 123 = 155 lies beyond the range of a signed char, so the page has to read it as
    // unsigned. Its column has room for two digits, and 123 shows as 23.
    st.tables.heard[kQueryCounter] = std::string(1, static_cast<char>(32 + 123)) + std::string(22, ' ');
    st.tables.idCountThisHour = 3;
    f.press("H");
    EXPECT_EQ(st.exec.currentPage, "LSH");
    EXPECT_EQ(cols(row(2), 5, 45), " HEARD @221700z (per hr for last 23 hrs) ");
    EXPECT_EQ(cols(row(2), 60, 76), " Use F1 for HELP ");
    std::string dots;
    // Each empty hour is three columns wide. Ten columns of name, three for the first count, 66
    // for these and one blank make the full 80.
    for (int k = 0; k < 22; ++k) dots += " . ";
    EXPECT_EQ(cols(row(4), 1, 16), "Time(Hrs) 17 16 ");
    EXPECT_EQ(row(6), "QUERIES   23 " + dots + " ");
    EXPECT_EQ(row(7), "W3ABC     12 " + dots + " ");
    EXPECT_EQ(rtrim(row(8)), "");
    EXPECT_EQ(cols(row(23), 61, 77), "ID's this Hour: 3");
}

TEST_F(ListPages, ListCursorMovesByRowsAndTurnsThePage) {
    putMany(40);
    f.press("P");
    // A freshly drawn page has its cursor on no entry, so the first Down leads to the first line
    // and not the second.
    EXPECT_EQ(cursorLine(st, st.lists.positsFirst), -2) << "above the first line";
    f.press(kDown);
    EXPECT_EQ(cursorLine(st, st.lists.positsFirst), 0);
    f.press(kDown);
    f.press(kDown);
    EXPECT_EQ(cursorLine(st, st.lists.positsFirst), 2);
    f.press(extKey(doskey::kLeft));
    f.press(extKey(doskey::kRight));
    EXPECT_EQ(cursorLine(st, st.lists.positsFirst), 2) << "Left and Right do nothing";
    f.press(kUp);
    EXPECT_EQ(cursorLine(st, st.lists.positsFirst), 1);
    // The cursor is on row 7. Fifteen steps bring it to row 22, and the sixteenth turns the page.
    for (int i = 0; i < 16; ++i) f.press(kDown);
    EXPECT_EQ(st.lists.positsFirst, 16) << "below row 22 the page turns";
    EXPECT_EQ(row(6), st.tables.plist[16]);
    f.press(kUp);
    EXPECT_EQ(st.lists.positsFirst, 0) << "above the first line it turns back";
}

TEST_F(ListPages, HomeOnAListLineCentresTheMapOnItsStation) {
    putMany(3);
    heardLine(0, "CALL0");
    // This name has no entry in the P-list, so HOME finds no position to centre on.
    heardLine(1, "NOPOS");
    heardLine(2, "CALL2");
    f.press("L");
    f.press(kDown);
    f.press(kDown);
    f.press(kHome);
    EXPECT_EQ(st.exec.currentPage, "LSL") << "a line without a P-list entry: the page again";
    EXPECT_EQ(st.tables.currentL, 1);
    f.press(kDown);
    f.press(kDown);
    f.press(kDown);
    f.press(kHome);
    EXPECT_EQ(st.exec.currentPage, "MAP");
    // The entry is found through the name on the line, CALL2.
    EXPECT_EQ(st.tables.current, 2);

    f.press("P");
    f.press(kHome);
    EXPECT_EQ(st.exec.currentPage, "POSITS") << "the cursor on no line draws the page again";
    f.press(kDown);
    f.press(kDown);
    f.press(kHome);
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_EQ(st.tables.current, 1);
}

TEST_F(ListPages, PositsCommandsSetTheMarksAndReprintTheLine) {
    putMany(3);
    f.press("P");
    f.press(kDown);
    f.press(kDown);
    // first is the mark after the command is given once, second the mark after it is given again
    // on the same line.
    struct Case {
        std::string key;
        int column;
        char first, second;
    };
    const Case cases[] = {{"A", 10, 'A', ' '}, {"S", 10, 'S', ' '}, {"T", 10, 'T', ' '},
                          {"U", 11, '+', '*'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The second argument of press() is the answer to the prompt that the first key brings up,
        // and the return value is that prompt.
        EXPECT_EQ(f.press("\r", c.key), " CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink ? _");
        EXPECT_EQ(colChar(st.tables.plist[1], c.column), c.first);
        // Entry 1 is on row 7; the table and the screen are checked separately, since a changed
        // record does not show until its line is printed.
        EXPECT_EQ(colChar(row(7), c.column), c.first) << "the line is reprinted";
        // The cursor is still on the line, so ENTER reaches the same entry and the command undoes
        // its mark. U is the exception: it goes on to '*' instead of a blank.
        f.press("\r", c.key);
        EXPECT_EQ(colChar(st.tables.plist[1], c.column), c.second);
        EXPECT_EQ(rtrim(row(25)), "");
    }
    EXPECT_EQ(st.tables.objectPeriod[1], 8);
    // The own entry never becomes an object.
    f.press(kUp);
    f.press("\r", "U");
    EXPECT_EQ(colChar(st.tables.plist[0], 11), '@');
    // Clearing the alarm mark clears the alarm station.
    st.tables.alarm = 0;
    // Mark and alarm index are set by hand to match, so the command finds an alarm to clear; -1
    // then means no alarm station.
    setColChar(st.tables.plist[0], 10, 'A');
    f.press("\r", "A");
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_EQ(colChar(st.tables.plist[0], 10), ' ');
}

TEST_F(ListPages, DeleteReprintsTheRestAndMovesTheCursorUp) {
    putMany(4);
    // The alarm lies after the entry to be deleted and the browsed entry is the deleted one, which
    // covers both ways an index can be affected.
    st.tables.alarm = 4;
    st.hook.browseIndex = 2;
    f.press("P");
    f.press(kDown);
    f.press(kDown);
    f.press(kDown);  // entry 2
    f.press("\r", "D");
    EXPECT_EQ(st.tables.plistCount, 3);
    // Entries 3 and 4 move down to 2 and 3, so their names appear on rows 8 and 9, and row 10,
    // which showed entry 4, has to be blanked.
    EXPECT_EQ(name(8), "CALL3");
    EXPECT_EQ(name(9), "CALL4");
    EXPECT_EQ(row(10), std::string(80, ' ')) << "the row after the new last line";
    EXPECT_EQ(cursorLine(st, st.lists.positsFirst), 1);
    EXPECT_EQ(st.tables.alarm, 3) << "the alarm index follows its entry";
    EXPECT_EQ(st.hook.browseIndex, -1) << "the browsed entry went";
    // The own entry is never deleted.
    f.press(kUp);
    // With the cursor on entry 0 the command changes nothing, so the count stays at 3.
    f.press("\r", "D");
    EXPECT_EQ(st.tables.plistCount, 3);
}

TEST_F(ListPages, EnterOffTheLinesDrawsThePageAgain) {
    putMany(2);
    heardLine(0, "CALL0");
    for (const std::string key : {"P", "L", "H"}) {
        SCOPED_TRACE(key);
        f.press(key);
        const std::string pageName = st.exec.currentPage;
        // Empties the prompt record, so the checks below see only what this ENTER brings up.
        f.keyboard.prompts.clear();
        // A value other than 0, so the check after the loop can tell that ENTER on the own line
        // really set it.
        st.tables.current = 1;
        f.press("\r");
        EXPECT_EQ(st.exec.currentPage, pageName);
        EXPECT_EQ(f.keyboard.lastPrompt().find("CMDS"), std::string::npos);
        EXPECT_EQ(f.keyboard.lastPrompt().find("L-LIST"), std::string::npos);
    }
    f.press("P");
    f.press(kDown);
    // The second ENTER answers the prompt without choosing a command; the entry is made current
    // all the same.
    f.press("\r", "\r");
    EXPECT_EQ(st.tables.current, 0) << "the line's entry is offered to the NMEA output";
}

TEST_F(ListPages, MoveHooksTheEntryOnTheMap) {
    putMany(2);
    f.press("P");
    f.press(kDown);
    f.press(kDown);
    f.press("\r", "M");
    EXPECT_EQ(st.exec.currentPage, "MAP");
    // MOVE leaves the list for the map, with the entry of the cursor line, here entry 1, selected
    // there.
    EXPECT_EQ(st.exec.selectedStation, 1);
    EXPECT_EQ(cols(row(22), 1, 13), " Hooked CALL1");
}

TEST_F(ListPages, LListCommandsDeleteAndListTheStationsLines) {
    putMany(2);
    heardLine(0, "CALL0");
    heardLine(1, "CALL1");
    heardLine(2, "CALL2");
    heardLine(3, "CALL3");
    // The lines of this page are filled from index 1, and count is the last index in use.
    st.allPage.lines[1] = test::record("CALL2     221200 >one");
    st.allPage.lines[2] = test::record("CALL1     221201 >two");
    st.allPage.count = 2;
    f.press("L");
    f.press(kDown);
    f.press(kDown);
    EXPECT_EQ(f.press("\r", "D"),
              " L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send ? _");
    EXPECT_EQ(st.tables.llistCount, 2);
    EXPECT_EQ(name(7), "CALL2");
    EXPECT_EQ(row(9), std::string(80, ' '));
    EXPECT_EQ(cursorLine(st, st.lists.llistFirst), 0);
    // After the deletion the next line down is CALL2, so the listing must show its packet and
    // leave out that of CALL1.
    f.press(kDown);
    f.press("\r", "A");
    EXPECT_EQ(st.exec.currentPage, "ALL");
    EXPECT_EQ(rtrim(row(6)), "CALL2     221200 >one");
    EXPECT_EQ(rtrim(row(7)), "");
}

TEST_F(ListPages, CreatePositionForAStationHeardOnly) {
    putMany(1);
    heardLine(0, "CALL0");
    // Exactly nine characters, so the name fills its columns in both lists.
    heardLine(1, "HEARDONLY");
    f.press("L");
    f.press(kDown);
    f.press(kDown);
    // "C", then the record editor over the map: every field kept, confirmed.
    f.press("\r", "C\r\r\r\r\r\rY");
    // The count goes from 1 to 2, so the new entry is added after the last one. It carries the
    // same '+' in column 11 that the uplink command sets.
    EXPECT_EQ(st.tables.plistCount, 2);
    EXPECT_EQ(cols(st.tables.plist[2], 1, 9), "HEARDONLY");
    EXPECT_EQ(colChar(st.tables.plist[2], 11), '+');
    EXPECT_EQ(st.exec.currentPage, "MAP");
}

// Twenty matches: the first 17 on rows 6 to 22; the next listing starts
// again with the 17th.
TEST_F(ListPages, JustListingShowsSeventeenAndResumes) {
    // The own entry gets another symbol than the mobiles, so it does not count as a match.
    put(0, "N0CALL", '-');
    // Every third entry is left out. The first 24 entries give 16 matches, so the 17th is entry
    // 25, which fills row 22 and is kept as the place to resume.
    for (int i = 1; i <= 30; ++i) put(i, "", i % 3 == 0 ? '-' : '>');  // 20 mobiles
    f.press("P");
    f.press("J", "M");
    EXPECT_EQ(st.exec.currentPage, "POSITS-J");
    EXPECT_EQ(st.tables.justFilter, "DoM");
    EXPECT_EQ(name(6), "CALL1");
    EXPECT_EQ(name(22), "CALL25");
    EXPECT_EQ(rtrim(row(23)), "");
    EXPECT_EQ(st.lists.justResume, 25);
    EXPECT_EQ(rtrim(cols(row(2), 3, 80)),
              " JUST SELECTED STATIONS through page 2 .  Hit JUST command again for more...");
    // On the JUST listing the next JUST lists again.
    f.press("J", "M");
    EXPECT_EQ(name(6), "CALL25");
    // From entry 25 on the matches are 25, 26, 28 and 29, which fill rows 6 to 9. With none left
    // over the resume index returns to 0.
    EXPECT_EQ(name(9), "CALL29");
    EXPECT_EQ(rtrim(row(10)), "");
    EXPECT_EQ(st.lists.justResume, 0);
    // ENTER does nothing on the listing.
    f.press(kDown);
    EXPECT_EQ(f.press("\r"), f.keyboard.lastPrompt());
    // No entry was picked, even though the cursor had been moved onto the list.
    EXPECT_EQ(st.tables.current, -1);
}

TEST_F(ListPages, JustPrintsToAFileOfTheStationDirectory) {
    put(0, "N0CALL");
    put(1, "WX1", '_');
    put(2, "CAR", '>');
    // P chooses printing, the text up to the CR names the file, and W selects the weather symbols.
    // The directory parts of the name are dropped, so the file ends up in the station's own
    // directory.
    f.press("J", "P..\\..\\JUST.TXT\rW");
    EXPECT_EQ(st.exec.currentPage, "POSITS-J") << "printing lists even from the map";
    std::ifstream in(f.fake.dir.path() / "JUST.TXT");
    std::stringstream text;
    text << in.rdbuf();
    // Only WX1 carries the weather symbol, so the file holds a single line, without its trailing
    // blanks and ended by CR LF.
    EXPECT_EQ(text.str(), rtrim(st.tables.plist[1]) + "\r\n");
    // "P" and the choice after it: the next JUST command prints nothing.
    f.press("J", "W");
    // The print choice lasts for one command only, and the target has gone back to its resting
    // value.
    EXPECT_EQ(st.lists.printTarget, "O");
}

TEST_F(ListPages, JustBannerOnTheMap) {
    put(0, "N0CALL");
    f.press(" ");
    f.press("J", "W");
    // Without printing, a JUST command given on the map stays there and announces the filter in a
    // banner.
    EXPECT_EQ(st.exec.currentPage, "MAP");
    EXPECT_EQ(cols(row(1), 12, 31), "ONLY WEATHER Symbols");
}

TEST_F(ListPages, FindPicksTheLastMatchAndOpensItsLine) {
    putMany(3);
    // Both lists hold W3ABC before W3ABD, so a search for the shared beginning has two matches and
    // shows which one wins.
    put(2, "W3ABC");
    put(3, "W3ABD");
    heardLine(0, "CALL0");
    heardLine(1, "W3ABC");
    heardLine(2, "W3ABD");
    heardLine(3, "K1XYZ");
    // On the latest page: the L-list line, framed, with its commands.
    f.press("L");
    EXPECT_EQ(f.press("O", "Fw3a\r"), " L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send ? _");
    EXPECT_EQ(st.tables.currentL, 2);
    EXPECT_EQ(cursorLine(st, st.lists.llistFirst), 2);
    EXPECT_EQ(f.fake.display.point(300, 7 * st.exec.geo.h), 14) << "the found row is framed in yellow";
    // On the positions page: the entry.
    f.press("P");
    EXPECT_EQ(f.press("O", "FW3A\r"), " CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink ? _");
    EXPECT_EQ(st.tables.current, 3);
    EXPECT_EQ(cursorLine(st, st.lists.positsFirst), 3);
    // On the map: centred on the entry and shown.
    f.press(" ");
    // The full call fits only entry 2, so the last-match rule does not pick entry 3 here.
    f.press("O", "FW3ABC\r");
    EXPECT_EQ(st.tables.current, 2);
    // Entries lie at 3900.00N, so the map centre becomes latitude 39.
    EXPECT_EQ(st.settings.centreLat, 39);
    EXPECT_EQ(cols(row(22), 1, 13), " Cursr@ W3ABC");
    // Heard only: the call with the heard rows.
    f.press("O", "FK1\r");
    EXPECT_EQ(cols(row(22), 1, 14), " CALL:  K1XYZ ");
    EXPECT_EQ(rtrim(row(24)), " Bcn:>status of K1XYZ");
}

TEST_F(ListPages, FindNothingAndFindGridSquares) {
    putMany(1);
    f.press("P");
    f.press("O", "FNOBODY\r");
    EXPECT_EQ(cols(row(23), 1, 26), " STATION NOBODY NOT FOUND!");
    // A failed search leaves no entry current and stays on the page it was called from.
    EXPECT_EQ(st.tables.current, -1);
    EXPECT_EQ(st.exec.currentPage, "POSITS");
    // An empty answer does nothing.
    st.tables.current = 1;
    f.press("O", "F\r");
    EXPECT_EQ(st.tables.current, 1);
    // A grid square centres the map at range 64.
    st.settings.range = 16;
    f.press("O", "F[FM18\r");
    EXPECT_EQ(st.exec.currentPage, "MAP");
    // FM gives the field from 80 W and 30 N. The digit 1 moves two degrees east to 78 W and the 8
    // moves to 38 N; the middle of the square is then 77 W, 38.5 N. West longitudes are positive
    // here.
    EXPECT_FLOAT_EQ(st.settings.centreLat, 38.5f);
    EXPECT_FLOAT_EQ(st.settings.centreLon, 77.0f);
    EXPECT_EQ(st.settings.range, 64);
    // Grid fields use the letters A to R, so ZZ99 is no square and is reported like an unknown
    // station.
    f.press("O", "F[ZZ99\r");
    EXPECT_EQ(cols(row(23), 1, 25), " STATION [ZZ99 NOT FOUND!");
}

TEST_F(ListPages, OrderListsAcrossAMonthBoundary) {
    // Entries 1 to 3 are deliberately out of order. Sorting by stamp gives 010100, 210900 and
    // 211100, while entry 0 is the own station and keeps its place despite its late stamp.
    put(0, "N0CALL", '>', "221500z");
    put(1, "LATER", '>', "211100z");
    put(2, "EARLIER", '>', "210900z");
    put(3, "NEXTMONTH", '>', "010100z");
    heardLine(0, "N0CALL", "221500");
    heardLine(1, "LATER", "211100");
    heardLine(2, "EARLIER", "210900");
    st.tables.heard[1] = std::string(1, static_cast<char>(40)) + std::string(22, ' ');
    st.tables.pathLines[1] = test::record("*LATER>ZELT");
    // The alarm is on LATER and the selection on NEXTMONTH. After the sort these are entries 3 and
    // 1, so both indexes have to follow their stations.
    st.tables.alarm = 1;
    st.exec.selectedStation = 3;
    f.press("F", "O");
    EXPECT_EQ(st.exec.currentPage, "LSL");
    EXPECT_EQ(cols(st.tables.plist[0], 1, 6), "N0CALL");
    EXPECT_EQ(rtrim(cols(st.tables.plist[1], 1, 9)), "NEXTMONTH");
    EXPECT_EQ(rtrim(cols(st.tables.plist[2], 1, 9)), "EARLIER");
    EXPECT_EQ(rtrim(cols(st.tables.plist[3], 1, 9)), "LATER");
    EXPECT_EQ(st.tables.alarm, 3);
    EXPECT_EQ(st.exec.selectedStation, 1);
    EXPECT_EQ(name(7), "EARLIER");
    EXPECT_EQ(name(8), "LATER");
    EXPECT_EQ(static_cast<int>(st.tables.heard[2][0]), 40) << "the counters go with their line";
    EXPECT_EQ(st.tables.pathLines[2], test::record("*LATER>ZELT"));
}

TEST_F(ListPages, CommitReprintsTheLineOnlyOnThePositionsPage) {
    putMany(20);
    f.press("P");
    std::string rec = st.tables.plist[5];
    setCols(rec, 45, 60, "a new comment");
    // Entry 5 of a page that starts at 0 is on row 6 + 5 = 11, and committing the record alone has
    // to refresh it.
    commitRecord(st, 5, rec);
    EXPECT_EQ(cols(row(11), 45, 57), "a new comment");
    // Entries off the page shown are not printed over the page.
    rec = st.tables.plist[18];
    setCols(rec, 45, 60, "off the page");
    const std::string legend = row(23);
    commitRecord(st, 18, rec);
    EXPECT_EQ(row(23), legend);
    // Nor on the JUST listing.
    f.press("J", "A");
    const std::string listed = row(6);
    rec = st.tables.plist[0];
    setCols(rec, 45, 60, "changed again");
    commitRecord(st, 0, rec);
    EXPECT_EQ(row(6), listed);
}

}  // namespace
}  // namespace zelt
