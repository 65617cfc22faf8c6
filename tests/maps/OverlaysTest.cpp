// Overlay files drawn and kept, the DF signal plot's order and colours, and
// the traffic plot's lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Record.h"
#include "exec/Dispatch.h"
#include "maps/MapList.h"
#include "maps/MapRender.h"
#include "maps/MapTestSupport.h"
#include "maps/Overlays.h"
#include "maps/Projection.h"
#include "maps/StationPlot.h"
#include "maps/SymbolTestSupport.h"
#include "support/Records.h"

namespace zelt::test {
namespace {

struct OverlayFileTest : ::testing::Test, FakeStation {
    OverlayFileTest() {
        copyMapFixtures(*this);
        makeTestMarker(st);
        st.settings.mapListName = "MAPLIST.TST";
        loadBundledFont(st);
        st.exec.currentPage = page::kMap;
        st.exec.utcStamp = "151200z";
        st.settings.centreLat = 39;
        st.settings.centreLon = 77;
        st.settings.deadReckoning = 0;
        st.tables.plist[0] = entry({.name = "N0CALL", .lat = "0000.00N", .lon = "00000.00W"});
        loadMapList(st);
        st.settings.centreLat = 39;
        st.settings.centreLon = 77;
        setRange(64);
    }
    void setRange(double r) {
        st.settings.range = static_cast<float>(r);
        computeCosCentreLat(st);
        computeDerivedValues(st);
    }
    Display& d() { return fake.display; }
    std::string textRow(int row) { return d().textRow(d().activePage(), row); }
    // Types the keys and runs the overlay command.
    void overlay(const std::string& keys) {
        fake.keyboard.type(keys);
        overlayFiles(st);
    }
    const std::string& plist(int i) { return st.tables.plist[static_cast<std::size_t>(i)]; }
};

constexpr const char* kDigis =
    "* Digipeaters near the capital\r\n"
    "DIGI1!3900.00N/07700.00W#PHG5360 test\r\n"
    "a line with neither\r\n"
    "FARAWAY!4500.00N/07700.00W#PHG5360 off the map\r\n";

TEST_F(OverlayFileTest, OneTimeItemsAreDrawnAndNotKept) {
    fake.dir.write("POS/DIGIS.POS", kDigis);
    st.tables.plistCount = 3;
    overlay("DO");
    // The item was written past the last entry, typed "*" with the time stamp.
    EXPECT_EQ(cols(plist(4), 1, 44), "FARAWAY   *151200z4500.00N/07700.00W#PHG5360");
    EXPECT_EQ(st.tables.plistCount, 3);
    // Drawn in colour 11 with its PHG circle (PHG5360: radius 57.9 at range 64).
    EXPECT_GT(countIn(d(), 11, 310, 165, 330, 185), 0);
    EXPECT_GT(countIn(d(), 11, 320 + 56, 175, 320 + 60, 175), 0);
    EXPECT_EQ(countAll(d(), 7), 0);
    EXPECT_EQ(st.plot.phgMode, 0);
    EXPECT_EQ(d().activePage(), 1);
    EXPECT_EQ(d().visiblePage(), 1);
    // The notice stays on the prompt line.
    EXPECT_NE(textRow(st.exec.geo.promptRow).find("* Digipeaters near the capital"), std::string::npos);
}

TEST_F(OverlayFileTest, KeptItemsBecomeEntriesOnce) {
    fake.dir.write("POS/FREQS.POS",
                   "147.015MHZ-PLUS!3901.00N/07701.00Wr  Repeater, tone 100\n"
                   "!3902.00N/07702.00Wr no name\n"
                   "   !3902.00N/07702.00Wr blank name\n"
                   "FARAWAY!4500.00N/07700.00Wr off the map\n");
    st.tables.plistCount = 2;
    overlay("FA");
    ASSERT_EQ(st.tables.plistCount, 3);
    // The name is cut to 9 characters, so the station mark stays blank.
    EXPECT_EQ(cols(plist(3), 1, 37), "147.015MH *151200z3901.00N/07701.00Wr");
    EXPECT_EQ(cols(plist(3), 38, 55), "  Repeater, tone 1");
    EXPECT_EQ(st.tables.objectPeriod[3], 8);

    // Asked again, the kept item is updated where it is.
    st.exec.utcStamp = "151300z";
    overlay("FA");
    EXPECT_EQ(st.tables.plistCount, 3);
    EXPECT_EQ(cols(plist(3), 11, 18), "*151300z");

    // With a full P-list every item is still drawn and none is kept.
    fake.dir.write("POS/ZIPS.POS", "20001!3900.00N/07700.00W/ centre\n");
    st.tables.plistCount = 142;
    d().clear();
    overlay("ZA");
    EXPECT_EQ(st.tables.plistCount, 142);
    EXPECT_EQ(cols(plist(143), 1, 5), "20001");
    EXPECT_GT(countAll(d(), 11), 0);
}

TEST_F(OverlayFileTest, CallsignsAboveTheOverlaysRange) {
    const std::string item = "GW1!3900.00N/07700.00W& gateway\n";
    fake.dir.write("POS/GATES.POS", item);
    fake.dir.write("POS/STORES.POS", item);
    setRange(300);
    for (bool before : {true, false}) {
        st.maps.showCalls = before;
        d().clear();
        overlay("GO");
        EXPECT_EQ(textRow(13).find("GW1") != std::string::npos, before) << "GATES " << before;
        EXPECT_EQ(st.maps.showCalls, before);
        d().clear();
        overlay("SO");
        EXPECT_EQ(textRow(13).find("GW1"), std::string::npos) << "STORES " << before;
        EXPECT_EQ(st.maps.showCalls, before);
    }
    EXPECT_EQ(overlayCallsThreshold("DIGIS"), 256);
    EXPECT_EQ(overlayCallsThreshold("FREQS"), 1024);
    EXPECT_EQ(overlayCallsThreshold("MINE"), 128);
}

TEST_F(OverlayFileTest, FileNames) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"DIGIS", "POS\\DIGIS.POS"},        {"MY.TXT", "POS\\MY.TXT"},
        {"A.B", "POS\\A.B.POS"},            // a "." before the third character is no extension
        {"C:\\X", "C:\\X.POS"},             {"\\LOGS\\X.LOG", "\\LOGS\\X.LOG"},
        {"..\\X", "..\\X.POS"},
    };
    for (const Case& c : cases) EXPECT_EQ(overlayFilePath(c.name), c.path) << c.name;
}

TEST_F(OverlayFileTest, OtherNamesAndFailures) {
    fake.dir.write("POS/MINE.POS", "M1!3900.00N/07700.00W/ mine\n");
    fake.dir.write("POS/DIGIS.POS", kDigis);
    overlay("OMINE\rO");
    EXPECT_EQ(st.maps.overlayName, "MINE");
    EXPECT_EQ(cols(plist(1), 1, 2), "M1");
    EXPECT_EQ(st.exec.currentPage, page::kMap);
    // An empty answer takes the remembered name.
    st.tables.plist[1] = record("");
    overlay("O\rO");
    EXPECT_EQ(cols(plist(1), 1, 2), "M1");

    // A file that does not open is reported by the trap and ends the command.
    d().clear();
    overlay("ONOPE\r");
    EXPECT_NE(textRow(1).find("POS\\NOPE.POS-NotFound"), std::string::npos);
    EXPECT_EQ(st.plot.phgMode, 0);
    EXPECT_TRUE(fake.keyboard.keys.empty());
    // A key that names no overlay, and no name at all, do nothing.
    st.maps.overlayName.clear();
    overlay("X");
    overlay("O\r");
    EXPECT_EQ(st.plot.phgMode, 0);
}

TEST_F(OverlayFileTest, FromAListPageTheMapIsShownFirst) {
    fake.dir.write("POS/DIGIS.POS", kDigis);
    st.exec.currentPage = page::kPositions;
    setPhgMode(st, 0);
    overlay("DO");
    EXPECT_EQ(st.exec.currentPage, page::kMap);
    EXPECT_GT(countIn(d(), 11, 310, 165, 330, 185), 0);
}

// ---- DF signal plot ----

struct DfPlotTest : OverlayFileTest {
    // Two DF reports at the map centre and one to the west (the labels lie
    // to the right of the circles).
    DfPlotTest() {
        putDf(1, "DFS1360", "07700.00W", '\\');
        putDf(2, "DFS9360", "07700.00W", '/');  // read as a DF report whatever the symbol
        putDf(3, "DFS0360", "07730.00W", '\\');
    }
    void putDf(int i, const char* field, const char* lon, char code) {
        st.tables.plist[static_cast<std::size_t>(i)] =
            entry({.name = "DF" + std::to_string(i), .type = '!', .stamp = "151200z",
                   .lat = "3900.00N", .lon = lon, .code = code, .field = field});
        st.tables.plistCount = std::max(st.tables.plistCount, i);
    }
    double westX() { return Xval(st, 77.5); }
};

TEST_F(DfPlotTest, HeardDrawsWeakestFirst) {
    dfSignalPlot(st, 1);
    // Strength 9 (light red, the smallest) lies over strength 1 (blue).
    EXPECT_EQ(d().point(320, 175), 12);
    EXPECT_EQ(d().point(320 - 20, 175), 1);
    EXPECT_EQ(d().point(westX(), 175), 0);  // strength 0 is not heard
    EXPECT_EQ(st.plot.phgMode, 3);
    EXPECT_EQ(countAll(d(), 7), 0);  // no symbols
}

TEST_F(DfPlotTest, NotheardAndOmni) {
    dfSignalPlot(st, 0);
    EXPECT_EQ(d().point(westX(), 175), 8);
    EXPECT_EQ(d().point(320, 175), 0);
    d().clear();
    dfSignalPlot(st, -1);
    EXPECT_EQ(d().point(westX(), 175), 8);
    EXPECT_EQ(d().point(320 - 20, 175), 1);
}

TEST_F(DfPlotTest, RedrawnUntilTheReturnToTheMap) {
    st.maps.dfPlotActive = true;
    st.maps.dfPlotChoice = 1;
    redrawMap(st);
    EXPECT_EQ(d().point(320 - 20, 175), 1);
    // A list page is shown from page 0 over the unchanged map; the return to
    // the map draws it again, without the plot.
    d().setPages(0, 0);
    st.exec.mapUnchanged = true;
    st.exec.currentPage = page::kPositions;
    showMapPage(st);
    EXPECT_EQ(d().visiblePage(), 1);
    EXPECT_NE(d().point(320 - 20, 175), 1);
    EXPECT_FALSE(st.maps.dfPlotActive);
    EXPECT_EQ(st.plot.phgMode, 0);
    EXPECT_FALSE(endDfSignalPlot(st));
}

// ---- traffic plot ----

struct TrafficTest : OverlayFileTest {
    TrafficTest() {
        setRange(1024);
        putEntry(st, 1, "K1ABC", "!151200z3900.00N/07700.00W-");
        putEntry(st, 2, "W4XYZ-12", "!151200z2400.00N/08100.00W-");
        putEntry(st, 3, "K1A", "!151200z3000.00N/07700.00W-");
    }
    void mail(int i, const std::string& line) { st.msgs.mail[static_cast<std::size_t>(i)] = record(line); }
    double x(double lon) { return Xval(st, lon); }
    double y(double lat) { return Yval(st, lat); }
};

TEST_F(TrafficTest, SendersJoinedToAddressees) {
    mail(1, "K1ABC>YZ-12:Hello there");  // the head keeps the end of W4XYZ-12
    trafficPlot(st);
    const double mx = (x(77) + x(81)) / 2, my = (y(39) + y(24)) / 2;
    EXPECT_EQ(countIn(d(), 13, mx - 1, my - 1, mx + 1, my + 1), 3);
    EXPECT_EQ(countAll(d(), 13) > 0, true);
}

TEST_F(TrafficTest, LoneSendersAndSkippedLines) {
    mail(1, "K1A>NOBODY :Where are you");  // K1A is whole: not K1ABC
    mail(2, "TIME * TICK:05-15-2024 12:00:00");
    mail(3, "N9ZZZ>K1ABC:Unknown sender");
    trafficPlot(st);
    const double sx = x(77), sy = y(30);
    EXPECT_EQ(d().point(sx + 15, sy), 13);
    EXPECT_EQ(d().point(sx, sy), 0);
    // Only the one circle: nothing at the other entries.
    EXPECT_EQ(countIn(d(), 13, 0, 0, 639, sy - 20), 0);
}

}  // namespace
}  // namespace zelt::test
