// Hooking the station under the map cursor, browsing, and the rows of the
// hooked-station display, read from the text mirror of the map page.
#include <gtest/gtest.h>

#include "core/Record.h"
#include "exec/DispatchFixture.h"
#include "exec/HookedDisplay.h"
#include "exec/Hooking.h"
#include "support/Keys.h"
#include "support/Records.h"

namespace zelt {
namespace {

using test::DispatchStation;
using test::EntryFields;

constexpr const char* kHookedBottom =
    " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send ";

struct Hooking : ::testing::Test {
    DispatchStation f;
    Station& st = f.st;

    void put(int i, const std::string& name, const std::string& lat, const std::string& lon,
             char code = '>') {
        EntryFields e;
        e.name = name;
        e.lat = lat;
        e.lon = lon;
        e.code = code;
        st.tables.plist[static_cast<std::size_t>(i)] = test::entry(e);
        if (i > st.tables.plistCount) st.tables.plistCount = i;
    }
    void heardLine(int l, const std::string& name, const std::string& info) {
        st.tables.llist[static_cast<std::size_t>(l)] = test::record(fit(name, 9) + " 221200 " + info);
        if (l > st.tables.llistCount) st.tables.llistCount = l;
    }
    void mapShown() { f.press(" "); }
    void cursorAt(double lat, double lon) {
        st.maps.cursorLat = lat;
        st.maps.cursorLon = lon;
    }
    std::string row(int r) { return f.row(r); }
};

TEST_F(Hooking, EnterTwiceHooksThenUnhooks) {
    put(0, "N0CALL", "3800.00N", "07600.00W");
    put(1, "W3ABC", "3900.00N", "07700.00W");
    mapShown();
    cursorAt(39, 77);
    f.press("\r");
    EXPECT_EQ(st.exec.selectedStation, 1);
    EXPECT_EQ(cols(row(22), 1, 17), " Hooked W3ABC    ");
    EXPECT_EQ(rtrim(row(25)), rtrim(kHookedBottom));

    EXPECT_EQ(st.tables.current, 1) << "the hooked station goes to the NMEA output";
    st.tables.alarm = 1;
    f.press("\r");
    EXPECT_EQ(st.exec.selectedStation, -1);
    EXPECT_EQ(st.tables.current, -1);
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_EQ(cols(row(22), 1, 17), " Cursr@ W3ABC    ");
    EXPECT_EQ(rtrim(row(25)), "");
}

TEST_F(Hooking, NothingUnderTheCursorUnhooks) {
    put(1, "W3ABC", "3900.00N", "07700.00W");
    mapShown();
    st.exec.selectedStation = 1;
    cursorAt(38, 76);
    f.press("\r");
    EXPECT_EQ(cols(row(22), 1, 16), "Nothing found...");
    EXPECT_EQ(st.exec.selectedStation, -1);
    EXPECT_EQ(rtrim(row(25)), "");
}

// At range 64 the box reaches 0.0512 degrees each side of the cursor; of two
// stations inside it the higher index wins.
TEST_F(Hooking, SearchBoxFollowsTheRangeAndTheHighestIndexWins) {
    put(1, "INSIDE1", "3903.00N", "07703.00W");  // 0.05 degrees off
    put(2, "INSIDE2", "3902.00N", "07657.00W");
    put(3, "OUTSIDE", "3904.00N", "07700.00W");  // 0.0667 degrees off
    mapShown();
    cursorAt(39, 77);
    f.press("\r");
    EXPECT_EQ(st.exec.selectedStation, 2);
    st.exec.selectedStation = -1;
    put(2, "INSIDE2", "3500.00N", "07000.00W");
    cursorAt(39, 77);
    f.press("\r");
    EXPECT_EQ(st.exec.selectedStation, 1);
}

TEST_F(Hooking, BrowsingSkipsStationsOffTheScreenOnlyWithTheSkipKeys) {
    put(0, "N0CALL", "3900.00N", "07700.00W");
    put(1, "FAR1", "2000.00N", "07700.00W");
    put(2, "FAR2", "2100.00N", "07700.00W");
    put(3, "FAR3", "2200.00N", "07700.00W");
    mapShown();
    const std::string note =
        " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP";
    // ">" tries every other station, all off the screen, and ends on the last.
    f.press(">");
    EXPECT_EQ(st.hook.browseIndex, 3);
    EXPECT_EQ(rtrim(row(25)), note);
    EXPECT_EQ(cols(row(22), 1, 12), " Cursr@ FAR3");
    // ">" again wraps to the own entry, which is on the screen.
    f.press(">");
    EXPECT_EQ(st.hook.browseIndex, 0);
    EXPECT_EQ(rtrim(row(25)), "");
    // "+" takes one step, off the screen or not.
    f.press("+");
    EXPECT_EQ(st.hook.browseIndex, 1);
    EXPECT_EQ(rtrim(row(25)), note);
    f.press("-");
    f.press("-");
    EXPECT_EQ(st.hook.browseIndex, 3) << "below the own entry the last entry follows";
    EXPECT_EQ(st.exec.selectedStation, -1) << "browsing hooks nothing";
}

TEST_F(Hooking, BrowseIndexStartsAtZeroAndKeepsInsideAShrunkTable) {
    put(0, "N0CALL", "3900.00N", "07700.00W");
    mapShown();
    st.hook.browseIndex = 40;  // left over from a larger table
    f.press("+");
    EXPECT_EQ(st.hook.browseIndex, 0);
    EXPECT_EQ(cols(row(22), 1, 14), " Cursr@ N0CALL");
}

// A station with a path and counts: the heard-direct mark, the path from its
// ">", the counts of the six latest hours, the position and the beacon.
TEST_F(Hooking, HookedRowsOfAHeardStation) {
    put(1, "W3ABC-9", "3900.00N", "07700.00W");
    heardLine(0, "N0CALL", "own status");
    heardLine(1, "W3ABC-9", ">Mobile on the road");
    st.tables.pathLines[1] = test::record("*W3ABC-9>ZELT,RELAY*,WIDE");
    st.tables.heard[1] = std::string(1, static_cast<char>(32 + 12)) + static_cast<char>(32 + 3) +
                         std::string(21, ' ');
    mapShown();
    cursorAt(39, 77);
    f.press("\r");
    const std::string r22 = row(22);
    EXPECT_EQ(cols(r22, 1, 17), " Hooked*W3ABC-9  ");
    EXPECT_EQ(cols(r22, 18, 53), fit(">ZELT,RELAY*,WIDE", 36));
    EXPECT_EQ(cols(r22, 54, 79), " Heard: 12  3  .  .  .  . ");
    EXPECT_EQ(rtrim(row(23)), " Pos:@221200z3900.00N/07700.00W>000/000");
    EXPECT_EQ(rtrim(row(24)), " Bcn:>Mobile on the road");
    EXPECT_EQ(st.tables.currentL, 1);
}

TEST_F(Hooking, OwnStationShowsItsBeaconButNoPathOrCounts) {
    put(0, "N0CALL", "3900.00N", "07700.00W");
    heardLine(0, "N0CALL", ">own status text");
    st.tables.pathLines[0] = test::record("*N0CALL>ZELT");
    st.tables.heard[0] = std::string(23, static_cast<char>(32 + 5));
    mapShown();
    cursorAt(39, 77);
    f.press("\r");
    const std::string r22 = row(22);
    EXPECT_EQ(cols(r22, 1, 8), " Hooked ");
    EXPECT_EQ(cols(r22, 18, 53), std::string(36, ' '));
    EXPECT_EQ(cols(r22, 54, 79), std::string(26, ' '));
    EXPECT_EQ(rtrim(row(24)), " Bcn:>own status text");
}

TEST_F(Hooking, WeatherStationIsDrawnInColourNineHookedOrNot) {
    put(1, "WX1", "3900.00N", "07700.00W", '_');
    mapShown();
    for (int hooked = 0; hooked < 2; ++hooked) {
        cursorAt(39, 77);
        f.press("\r");
        EXPECT_EQ(st.exec.selectedStation == 1, hooked == 0);
        const Display& d = f.fake.display;
        const int x = static_cast<int>(st.hook.circleX);
        const int y = static_cast<int>(st.hook.circleY);
        EXPECT_EQ(d.point(x + 20, y), 9) << "the hook circle";
        EXPECT_EQ(d.point(300, st.exec.geo.h * 21), 9) << "the frame of the rows";
    }
}

TEST_F(Hooking, RedrawWithASelectedStationHooksAgain) {
    put(1, "W3ABC", "3900.00N", "07700.00W");
    mapShown();
    cursorAt(39, 77);
    f.press("\r");
    ASSERT_EQ(st.exec.selectedStation, 1);
    // The cursor still stands on it: the redraw's search unhooks it.
    f.press(" ");
    EXPECT_EQ(st.exec.selectedStation, -1);
    EXPECT_EQ(cols(row(22), 1, 8), " Cursr@ ");
}

}  // namespace
}  // namespace zelt
