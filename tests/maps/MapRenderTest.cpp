// Drawing the map page: attributes and switches, labels, frame texts, the
// lock and the border display.
#include <gtest/gtest.h>

#include "core/Record.h"
#include "exec/Screen.h"
#include "maps/Cursor.h"
#include "maps/MapFile.h"
#include "maps/MapList.h"
#include "maps/MapRender.h"
#include "maps/MapTestSupport.h"
#include "maps/Projection.h"

namespace zelt::test {
namespace {

// One horizontal polyline per attribute, x from -100 to 100 map units. At
// the view (0, 0), range 64 and scale 156.25 a map unit of y is one pixel and
// the lines lie on rows 75 (water), 125 (road 4), 150 (border), 200 (rail),
// 225 (road 12) and 250 (attribute 14); x runs from pixel 183 to 457.
const char* kMap =
    "0\r\n0\r\n156.25\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n"
    "0,0\r\n3\r\n-100,-100\r\n100,-100\r\n"
    "0,0\r\n4\r\n-100,-50\r\n100,-50\r\n"
    "0,0\r\n6\r\n-100,-25\r\n100,-25\r\n"
    "0,0\r\n8\r\n-100,25\r\n100,25\r\n"
    "0,0\r\n12\r\n-100,50\r\n100,50\r\n"
    "0,0\r\n14\r\n-100,75\r\n100,75\r\n"
    "0,-1\r\n0\r\n"
    "SMALL,0.5,-0.5,8\r\n"
    "AB_REGION,-0.5,0.5,16\r\n"
    "$-5HOME,0.8,0,64\r\n"
    "#\\-AWORD,-0.8,0,64\r\n"
    "EDGE,0,1.3066667,64\r\n";

struct MapRenderTest : MapFixture {
    MapRenderTest() {
        fake.dir.write("MAPS/TEST.MAP", kMap);
        fake.dir.write("MAPLISTS/MAPLIST.TST",
                       "0\r\n0\r\n64\r\n0\r\n* BEGIN *\r\nTEST,0,0,9000\r\nTHIRTY2,0,0,32\r\n"
                       "SIXTEEN,0,0,16\r\n");
        st.settings.centreLat = 0;
        st.settings.centreLon = 0;
        st.settings.range = 64;
        loadMapList(st);
    }
    void redraw(double ldr = 8) {
        computeCosCentreLat(st);
        st.maps.chosenEntry = 1;
        ensureMapLoaded(st);
        st.maps.labelDetailRange = ldr;
        PltLines(st);
        PlotLabels(st);
    }
    int rowCount(int y, int colour) {
        int n = 0;
        for (int x = 0; x < 640; ++x) n += pixel(x, y) == colour;
        return n;
    }
    int fg(int r, int c) { return display().textForegroundAt(display().activePage(), r, c); }
};

TEST_F(MapRenderTest, AttributesAndColours) {
    redraw();
    EXPECT_EQ(pixel(320, 75), 3);
    EXPECT_EQ(pixel(320, 125), 4);
    EXPECT_EQ(pixel(320, 150), 6);
    EXPECT_EQ(pixel(320, 225), 12);
    EXPECT_EQ(pixel(320, 250), 14);
    EXPECT_EQ(pixel(183, 75), 3);
    EXPECT_EQ(pixel(457, 75), 3);
    EXPECT_EQ(pixel(458, 75), 0);
    // Railroads: dashed 0x00FF, bright (colour 7) by default, except the first dot.
    const int bright = rowCount(200, 7);
    EXPECT_GT(bright, 120);
    EXPECT_LT(bright, 160);
    EXPECT_EQ(st.maps.slots[0].useCount, 1);
}

TEST_F(MapRenderTest, SwitchesLeaveTheFirstVertexAsADot) {
    MapState& m = st.maps;
    m.showRoads = false;
    m.showWater = false;
    m.showBorders = false;
    m.railroadsBright = false;
    m.dimColours = true;
    redraw();
    for (int y : {75, 125, 150, 225}) EXPECT_EQ(pixel(320, y), 0) << y;
    EXPECT_EQ(pixel(183, 75), 3);
    EXPECT_EQ(pixel(183, 125), 4);
    EXPECT_EQ(pixel(183, 150), 6);
    EXPECT_EQ(pixel(183, 225), 4);   // 12 dimmed, and a road: only its dot
    EXPECT_EQ(pixel(320, 250), 6);   // 14 dimmed to 6
    const int dark = rowCount(200, 8);
    EXPECT_GT(dark, 120);
    EXPECT_LT(dark, 160);
    EXPECT_EQ(rowCount(200, 7), 0);
}

TEST_F(MapRenderTest, NoLinesWhenSwitchedOffOrTooCoarse) {
    st.maps.showMapLines = false;
    redraw();
    EXPECT_EQ(pixel(320, 75), 0);
    EXPECT_EQ(pixel(183, 75), 0);

    // Scale 600: 500 / 600 is above range 0.5, but not above range 1.
    fake.dir.write("MAPS/TEST.MAP", std::string("0\r\n0\r\n600\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n"
                                                "0,0\r\n3\r\n-10,1\r\n10,1\r\n"));
    st.maps = MapState{};
    loadMapList(st);
    st.settings.range = 0.5;
    redraw();
    EXPECT_EQ(count(3), 0);
    st.settings.range = 1;
    redraw();
    EXPECT_GT(count(3), 10);
}

TEST_F(MapRenderTest, AKeyEndsTheLinesAndWaits) {
    fake.keyboard.type("P");
    redraw();
    EXPECT_EQ(st.exec.pendingKey, "P");
    EXPECT_TRUE(st.maps.keyDuringLines);
    EXPECT_EQ(pixel(183, 75), 3);  // the first polyline's dot came before the poll
    EXPECT_EQ(pixel(320, 75), 0);
}

TEST_F(MapRenderTest, LabelThresholdsAndKinds) {
    redraw(8);
    // SMALL (size 8) at (427.1, 96.9): row 7, ending at the point.
    EXPECT_EQ(cols(row(7), 48, 52), "SMALL");
    EXPECT_EQ(fg(7, 48), 1);
    // The "_" kind needs twice the detail range: REGION (16) shows at 8, in colour 6.
    EXPECT_EQ(cols(row(18), 21, 26), "REGION");
    EXPECT_EQ(fg(18, 21), 6);
    // "$" and "#" labels: the symbol at the point and the word in the digit's colour.
    EXPECT_EQ(cols(row(4), 36, 39), "HOME");
    EXPECT_EQ(fg(4, 36), 5);
    EXPECT_EQ(pixel(320, 50), 5);
    EXPECT_EQ(cols(row(21), 36, 39), "WORD");
    EXPECT_EQ(fg(21, 36), 10);
    // A label that would start at column 1 is left out.
    EXPECT_EQ(row(12).find("EDGE"), std::string::npos);

    redraw(16);
    EXPECT_EQ(row(7).find("SMALL"), std::string::npos);
    EXPECT_EQ(row(18).find("REGION"), std::string::npos);
    labelDetailSmaller(st);  // F3: 16 -> 8
    EXPECT_EQ(st.maps.labelDetailRange, 8);
    EXPECT_EQ(cols(row(7), 48, 52), "SMALL");

    st.maps.labelColour = 0;  // no labels of any kind
    redraw(8);
    for (int r = 4; r <= 21; ++r) {
        EXPECT_EQ(row(r).find_first_not_of(' '), std::string::npos) << r;
    }
}

TEST_F(MapRenderTest, FrameTexts) {
    st.tables.trackCount = 101;
    st.maps.showRoads = false;
    st.maps.showWater = false;
    redraw();
    drawRangeLabel(st);
    EXPECT_EQ(cols(row(24), 40, 64), " <--- 64 Statute Mi ---> ");
    EXPECT_EQ(cols(row(24), 65, 79), " Track Mem 50% ");
    EXPECT_NE(row(1).find("Features OFF = R W"), std::string::npos);
    EXPECT_EQ(cols(row(1), 2, 10), "Nmile  64");
    EXPECT_EQ(pixel(320, 322), 14);
    EXPECT_EQ(pixel(516, 330), 11);
    EXPECT_EQ(pixel(82, 20), 12);

    st.settings.metric = -1;
    redraw();
    drawRangeLabel(st);
    EXPECT_EQ(cols(row(24), 40, 63), " <--- 102. Kilometers --");
    EXPECT_EQ(cols(row(1), 2, 10), "KiloM 120");
}

TEST_F(MapRenderTest, LockFramesTheMap) {
    redraw();
    toggleMapLock(st);
    EXPECT_EQ(st.maps.lockedSlot, 0);
    EXPECT_EQ(pixel(1, 100), 15);
    redraw();
    EXPECT_EQ(pixel(1, 100), 15);
    EXPECT_EQ(pixel(639, 336), 15);
    toggleMapLock(st);
    EXPECT_EQ(st.maps.lockedSlot, -1);
    EXPECT_EQ(pixel(1, 100), 0);
}

TEST_F(MapRenderTest, BorderDisplayColours) {
    MapState& m = st.maps;
    computeCosCentreLat(st);
    m.chosenEntry = 1;
    ensureMapLoaded(st);
    m.overlapMode = true;
    m.overlapFill = true;
    m.labelDetailRange = 8;
    computeDerivedValues(st);
    drawAllBorders(st);
    // Size 16: half-width 16 x 156.25 / 60 x 1.8 = 75 pixels, half-height 41.7.
    // Its outline is colour 13 (16 <= 2 x 8); size 32 is filled in 14 and
    // outlined in black (32 > 16).
    EXPECT_EQ(pixel(320 + 75, 175), 13);
    EXPECT_EQ(pixel(320 + 150, 175), 0);
    EXPECT_EQ(pixel(320 + 120, 175), 14);
    EXPECT_EQ(pixel(320 + 60, 175), 13);  // inside 16's box: its own fill
}

TEST_F(MapRenderTest, BorderDisplayTexts) {
    st.maps.overlapMode = true;
    st.maps.labelDetailRange = 8;
    redrawMap(st);
    const std::string text =
        " Showing BORDERS of all MAPS in  MAPLIST.TST  file with ranges of about 8mi.";
    EXPECT_EQ(cols(row(24), 1, static_cast<int>(text.size())), text);
    EXPECT_EQ(cols(row(25), 1, 26), " Use SPACE BAR to cancel. ");
}

// With two pages the map lives on page 1: the redraw shows it from there, and
// the cursor and the lock frame keep to it while a text page is shown, so the
// text page gets no glyph and the map no ghost.
TEST_F(MapRenderTest, MapKeepsToItsPageBehindATextPage) {
    Display& d = display();
    st.exec.secondPageAvailable = true;
    st.exec.justSelection = true;
    st.tables.justFilter = "DoM";
    fake.clock.advance(100);
    redrawMap(st);
    EXPECT_EQ(d.activePage(), 1);
    EXPECT_EQ(d.visiblePage(), 1);
    EXPECT_DOUBLE_EQ(st.maps.lastRedrawTime, st.platform.clock.seconds());
    EXPECT_NE(d.textRow(1, 1).find("ONLY Mobiles"), std::string::npos) << d.textRow(1, 1);
    auto at = [&](int page, int x, int y) { return d.pagePixels(page)[y * d.width() + x]; };
    EXPECT_EQ(at(1, 324, 175), 14);  // the cursor glyph at the centre

    auto yellow = [&](int page) {
        const uint8_t* p = d.pagePixels(page);
        int n = 0;
        for (int i = 0; i < d.width() * d.height(); ++i) n += p[i] == 14;
        return n;
    };
    clearScreen(st);
    st.exec.currentPage = page::kPositions;
    cursorToPixel(st, 100, 100);
    cursorToPixel(st, 600, 300);
    toggleMapLock(st);
    EXPECT_EQ(yellow(0), 0);
    EXPECT_EQ(d.textRow(0, 2).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(d.activePage(), 0);
    EXPECT_EQ(d.visiblePage(), 0);
    EXPECT_EQ(at(1, 324, 175), 0);  // moved on the map page, no ghost left
    EXPECT_EQ(at(1, 96, 100), 0);
    EXPECT_EQ(at(1, 604, 300), 14);
    EXPECT_EQ(at(1, 300, 1), 15);  // the lock frame
}

}  // namespace
}  // namespace zelt::test
