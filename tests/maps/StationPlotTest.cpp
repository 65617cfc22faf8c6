// Station plotting: colours by report type and age, ambiguity, dead
// reckoning, DF lines, storm circles, the replay look, PHG circles, course
// vectors, labels, the age of a report, the offset point and auto-tracking,
// and the drawing done by the commit of a report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Record.h"
#include "exec/Screen.h"
#include "maps/MapList.h"
#include "maps/MapRender.h"
#include "maps/MapTestSupport.h"
#include "maps/Projection.h"
#include "maps/StationPlot.h"
#include "maps/SymbolTestSupport.h"
#include "stations/StationTable.h"
#include "support/Records.h"

namespace zelt::test {
namespace {

// Draws single station entries on a fake display and reads back pixels, text cells and the state
// the plotting leaves behind. The fixture centres the map on 39 N 77 W at range 64, so a station
// there has its anchor at pixel (320, 175) and its label on text row 13 from column 43. Tests
// build an entry, store it in the station list and draw it, then look for colours at computed
// places. The flag, the last course vector and the trap location persist between draws, as does
// the page until it is cleared. The last tests go through the whole list and the commit of a
// report.
struct PlotTest : ::testing::Test, FakeStation {
    PlotTest() {
        loadBundledFont(st);
        st.exec.currentPage = page::kMap;
        st.settings.centreLat = 39;
        st.settings.centreLon = 77;
        st.settings.deadReckoning = 0;
        st.exec.utcStamp = "151200z";
        setRange(64);
    }
    // The centre latitude must be set before this is called, since the cosine and then the derived
    // scales are recomputed here. Without the recomputation a new range would leave the old scales
    // in use.
    void setRange(double r) {
        st.settings.range = static_cast<float>(r);
        computeCosCentreLat(st);
        computeDerivedValues(st);
    }
    Display& d() { return fake.display; }
    // Puts the entry at index 1 and draws it.
    void plot(const std::string& e, PlotMode mode = PlotMode::Plain, PlotLook look = PlotLook::Usual,
              int dfColour = 0) {
        // Overwrites the same slot on every call, so a test can draw many entries in turn. The
        // count is raised to 1 if needed but never lowered.
        st.tables.plist[1] = e;
        st.tables.plistCount = std::max(st.tables.plistCount, 1);
        DrwUnit(st, look, 1, "", dfColour, mode);
    }
    std::string at(int row, int col, int n) { return mid(d().textRow(0, row), col, n); }
    // Pixels of a reference circle (fresh page) that the page lacks, away
    // from the anchor (320, 175).
    int missingFromCircle(double x, double y, double r, int colour) {
        Display ref;
        ref.setMode(9);
        ref.circle(x, y, r, colour);
        int missing = 0;
        for (int py = 0; py < 350; ++py)
            for (int px = 0; px < 640; ++px)
                if (ref.point(px, py) == colour && std::hypot(px - 320, py - 175) > 12 &&
                    d().point(px, py) != colour)
                    ++missing;
        return missing;
    }
};

const char* kLat = "3900.00N";
const char* kLon = "07700.00W";

TEST_F(PlotTest, StationAtTheCentre) {
    plot(entry({.name = "W1ABC", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '-'}));
    EXPECT_EQ(d().point(320, 175), 7);
    EXPECT_EQ(at(13, 43, 6), "W1ABC ");
    EXPECT_EQ(st.plot.drawnFlag, -1);
    EXPECT_EQ(st.trap.location, "indocalls");

    // Outside the drawing area: not drawn, flag 0; an area object still counts.
    d().clear();
    // Six degrees north of the centre is 937.5 pixels up, far off the screen. The trap location
    // then still names the symbol step, as the label step is not reached.
    plot(entry({.name = "FAR", .type = '!', .stamp = "151200z", .lat = "4500.00N", .lon = kLon,
                .code = '-'}));
    EXPECT_EQ(st.plot.drawnFlag, 0);
    EXPECT_EQ(countAll(d(), 7), 0);
    EXPECT_EQ(st.trap.location, "DrwUnit. Sym=/-");
    plot(entry({.name = "AREA", .type = '*', .stamp = "151200z", .lat = "4500.00N", .table = '\\',
                .lon = kLon, .code = 'l', .field = "300/000"}));
    EXPECT_EQ(st.plot.drawnFlag, -1);
}

TEST_F(PlotTest, ColoursByReportTypeSymbolAndText) {
    struct Case {
        char type;
        char table, code;
        const char* text;
        PlotMode mode;
        int colour;
    };
    constexpr PlotMode P = PlotMode::Plain, O = PlotMode::OldPosition;
    // The first rows vary the report type under a neutral symbol; the later ones keep type '!' and
    // let the symbol, the drawing mode or the text decide. An old position turns "/" dark blue
    // (1), but "/W" keeps 9, so that symbol's colour wins over the mode.
    const Case cases[] = {
        {'@', '/', '/', "", P, 15}, {'=', '/', '/', "", P, 15}, {'*', '/', '/', "", P, 13},
        {'[', '/', '/', "", P, 7},  {'>', '/', '/', "", P, 7},  {'_', '/', '/', "", P, 8},
        {'+', '/', '/', "", P, 14}, {'-', '/', '/', "", P, 8},  {';', '/', '/', "", P, 12},
        {'!', '/', '/', "", O, 1},  {'!', '/', '_', "", P, 9},  {'!', '\\', '_', "", P, 10},
        {'!', 'A', '_', "", P, 15}, {'!', '/', 'W', "", O, 9},  {'!', '\\', '#', "", P, 10},
        {'!', '/', '#', "", P, 7},  {'!', '/', '/', " via WIDE-R", P, 10},
        {'!', '/', '/', "      /M7/", P, 12}, {'!', '/', '/', "      /M6/", P, 4},
        {'!', '/', '/', "      /M5/", P, 14}, {'!', '/', '/', "      /M4/", P, 6},
    };
    for (const Case& c : cases) {
        d().clear();
        plot(entry({.name = "S", .type = c.type, .stamp = "151200z", .lat = kLat,
                    .table = c.table, .lon = kLon, .code = c.code, .text = c.text}), c.mode);
        // Above the anchor: the anchor of "/#" is its green dot.
        EXPECT_EQ(d().point(320, 174), c.colour) << c.type << c.table << c.code << c.text;
    }
    // The new report of a commit in DX mode.
    st.settings.dxMode = -1;
    d().clear();
    plot(entry({.name = "S", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '/'}), PlotMode::NewReport);
    EXPECT_EQ(d().point(320, 174), 12);
}

TEST_F(PlotTest, FadingGreysOldReportsButNotObjects) {
    st.exec.sw.fading = true;
    // The report is three hours old at 1200z, and its course and speed would normally give a
    // vector, so the missing vector below is due to fading.
    plot(entry({.name = "OLD", .type = '!', .stamp = "150900z", .lat = kLat, .lon = kLon,
                .code = '>', .field = "090/030"}));
    EXPECT_EQ(d().point(320, 175), 8);
    EXPECT_EQ(at(13, 43, 3), "   ");
    EXPECT_EQ(countAll(d(), 15), 0);  // no course vector
    // Equal start and end x stand for no vector here: a drawn one on course 090 at 30 knots would
    // end 40.14 pixels further right.
    EXPECT_EQ(st.plot.lastVector[2], st.plot.lastVector[0]);

    d().clear();
    plot(entry({.name = "OBJ", .type = '*', .stamp = "150900z", .lat = kLat, .lon = kLon,
                .code = '>'}));
    EXPECT_EQ(d().point(320, 175), 13);
    EXPECT_EQ(at(13, 43, 3), "OBJ");

    // After the J key (JUST Latest) a report whose age this drawing found
    // above 2 hours (here by dead reckoning) gets no label.
    st.exec.sw.fading = false;
    st.settings.deadReckoning = -1;
    st.exec.lastKey = "J";
    // One knot for three hours is 3 miles, about 10.7 pixels, so the reckoned place stays on the
    // screen and well inside the limit of twice the range. The label moves with it, which is why
    // the whole text row is searched instead of a fixed column.
    const std::string slow = entry({.name = "SLOW", .type = '!', .stamp = "150900z", .lat = kLat,
                                    .lon = kLon, .code = '>', .field = "090/001"});
    d().clear();
    plot(slow);
    EXPECT_EQ(d().textRow(0, 13).find("SLOW"), std::string::npos);
    st.exec.lastKey = "M";
    plot(slow);
    EXPECT_NE(d().textRow(0, 13).find("SLOW"), std::string::npos);
    st.exec.lastKey = "J";
    d().clear();
    // The J key is still in force, but this report is of age 0 and so keeps its label.
    plot(entry({.name = "NEW", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '>', .field = "090/001"}));
    EXPECT_EQ(at(13, 43, 3), "NEW");
}

TEST_F(PlotTest, CoarsePositionsHideAtCloseRange) {
    // Blanks in the longitude stand for digits that were not given. The fewer digits there are,
    // the larger the range must be before the station shows: hundredths missing hides it at 4 but
    // not at 16, all decimals missing at 16 but not at 128, the minutes missing at 256 but not at
    // 512.
    const std::string tenth = entry({.name = "A", .type = '!', .stamp = "151200z", .lat = kLat,
                                     .lon = "07700.0 W", .code = '/'});
    setRange(4);
    plot(tenth);
    EXPECT_EQ(countAll(d(), 7), 0);
    setRange(16);
    plot(tenth);
    EXPECT_EQ(d().point(320, 175), 7);

    const std::string minutes = entry({.name = "B", .type = '!', .stamp = "151200z", .lat = kLat,
                                       .lon = "07700.  W", .code = '/'});
    d().clear();
    setRange(16);
    plot(minutes);
    EXPECT_EQ(countAll(d(), 7), 0);
    setRange(128);
    plot(minutes);
    EXPECT_EQ(d().point(320, 175), 7);

    const std::string degrees = entry({.name = "C", .type = '!', .stamp = "151200z", .lat = kLat,
                                       .lon = "077  .  W", .code = '/'});
    d().clear();
    setRange(256);
    plot(degrees);
    EXPECT_EQ(countAll(d(), 7), 0);
    setRange(512);
    plot(degrees);
    EXPECT_EQ(d().point(320, 175), 7);

    d().clear();
    plot(entry({.name = "D", .type = '!', .stamp = "151200z", .lat = "0000.00N",
                .lon = "00000.00W", .code = '/'}));
    EXPECT_EQ(countAll(d(), 7), 0);
}

TEST_F(PlotTest, DeadReckoning) {
    st.settings.deadReckoning = -1;
    // 60 minutes at 30 knots due east: 30 miles on, 107.14 pixels at range 64.
    plot(entry({.name = "CAR", .type = '!', .stamp = "151100z", .lat = kLat, .lon = kLon,
                .code = '>', .field = "090/030"}));
    EXPECT_EQ(d().point(420, 175), 11);  // the car, drawn from its anchor leftwards
    EXPECT_EQ(d().point(317, 175), 15);  // the ring at the reported place
    EXPECT_EQ(d().point(380, 175), 7);   // the line back to it
    // 320 + 30 / 60 x 156.25 x 1.3714286 = 427.14. The distance is in miles, not degrees of
    // longitude, so the cosine of the latitude does not enter. The vector starts from the reckoned
    // place, not the reported one.
    EXPECT_NEAR(st.plot.lastVector[0], 427.14, 0.01);
    EXPECT_EQ(d().point(435, 175), 15);  // the course vector from the reckoned place

    // 5 hours at 100 knots is beyond twice the range: drawn where reported.
    d().clear();
    // 500 miles against a limit of 2 x 64 = 128.
    plot(entry({.name = "FAST", .type = '!', .stamp = "150700z", .lat = kLat, .lon = kLon,
                .code = '>', .field = "090/100"}));
    EXPECT_EQ(d().point(316, 175), 7);
    EXPECT_EQ(countAll(d(), 11), 0);

    // Course 000: no vector and no reckoning whatever the speed.
    d().clear();
    plot(entry({.name = "STOP", .type = '!', .stamp = "151100z", .lat = kLat, .lon = kLon,
                .code = '>', .field = "000/050"}));
    EXPECT_EQ(d().point(320, 175), 7);
    EXPECT_EQ(countIn(d(), 15, 300, 160, 335, 190), 0);
    EXPECT_EQ(countAll(d(), 11), 0);
    EXPECT_EQ(st.plot.lastVector[2], st.plot.lastVector[0]);
}

TEST_F(PlotTest, DfBearingLineStyles) {
    // 16 miles east in style 1023 (quality 3, 4, 5).
    plot(entry({.name = "DF", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '\\', .field = "DFS2360", .text = "/090/345"}));
    Display ref;
    ref.setMode(9);
    // 16 / 60 x 156.25 x 1.3714286 = 57.14 pixels, so the line ends at 377 and pixel 378 must be
    // dark. The 16 miles equal 2 to the power of the middle digit, 4.
    ref.line(320, 175, 320 + 16.0 / 60 * 156.25 * 1.3714286, 175, 14, LineForm::Line, 1023);
    int same = 0, lit = 0;
    // Counts agreement on lit and dark pixels alike, so a shifted dash pattern fails as well. The
    // loop covers 39 columns and runs past the end of the line; the separate count of lit pixels
    // rules out two blank lines that merely agree.
    for (int x = 352; x <= 390; ++x) {  // beyond the glyph and the label
        same += (d().point(x, 175) == 14) == (ref.point(x, 175) == 14);
        lit += d().point(x, 175) == 14;
    }
    EXPECT_EQ(same, 39);
    EXPECT_GT(lit, 10);
    EXPECT_EQ(d().point(378, 175), 0);  // ends after 57 pixels

    d().clear();
    plot(entry({.name = "DF", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '\\', .field = "DFS2360", .text = "/090/999"}));
    // The limit is 8 x 64 = 512 miles, some 1829 pixels, so the line leaves the screen and fills
    // every column from 352 to 639, which is 288 pixels.
    EXPECT_EQ(countIn(d(), 14, 352, 175, 639, 175), 288);  // solid, limited to 8 x range

    d().clear();
    plot(entry({.name = "DF", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '\\', .field = "DFS2360", .text = "/090/300"}));
    EXPECT_EQ(countAll(d(), 14), 0);  // style 0
}

TEST_F(PlotTest, StormCircles) {
    // Tropical storm: yellow symbol, red circle of 90 and yellow circle of 40
    // miles about a point 10 miles to the right of the track (course 000).
    plot(entry({.name = "STORM", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '@', .field = "000/010", .text = " TS>100&050"}));
    EXPECT_EQ(d().point(320, 175), 14);
    // The centre moves 35.71 pixels right. Horizontal offsets use the aspect, but circle radii use
    // 156.25 / 51 = 3.064 pixels to the mile.
    const double cx = 320 + 10.0 / 60 * 156.25 * 1.3714286;
    // The text gives 100 and 050, and both radii come out 10 miles smaller. At 275.7 pixels the
    // red circle runs off the top and bottom of the page, where the reference is cut in the same
    // way.
    EXPECT_EQ(missingFromCircle(cx, 175, 90 * 156.25 / 51, 12), 0);
    EXPECT_EQ(missingFromCircle(cx, 175, 40 * 156.25 / 51, 14), 0);
    EXPECT_GT(countAll(d(), 12), 300);

    struct Case {
        char code;
        const char* text;
        int colour;
    } cases[] = {{'@', " TD", 9}, {'@', " HC", 12}, {'/', " TS", 14}, {'@', "   ", 1},
                 {'/', "   ", 7}, {'@', " XX", 7}, {'>', " TS", 7}};
    // The storm text colours the symbols "@" and "/" but not ">". With blank text "@" turns dark
    // blue while "/" keeps the usual 7, and an unknown code such as XX also falls back to 7.
    for (const Case& c : cases) {
        d().clear();
        plot(entry({.name = "S", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                    .code = c.code, .field = "000/010", .text = c.text}));
        EXPECT_EQ(d().point(320, 175), c.colour) << c.code << c.text;
    }
}

TEST_F(PlotTest, ReplayLookErasesThePreviousVector) {
    d().line(100, 100, 200, 100, 15);
    // Holds start x, start y, end x and end y. It must match the line just drawn, because the
    // replay look erases whatever these four numbers describe before it stores the new vector.
    st.plot.lastVector = {100, 100, 200, 100};
    plot(entry({.name = "R", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '>', .field = "090/030"}), PlotMode::Plain, PlotLook::Replay);
    EXPECT_EQ(d().point(150, 100), 0);
    EXPECT_EQ(d().point(316, 175), 11);
    EXPECT_NEAR(st.plot.lastVector[2], 360.14, 0.01);
}

TEST_F(PlotTest, PhgCircles) {
    setPhgMode(st, -1);
    // PHG5132: radius 24.35, 9.46 pixels east (direction 90).
    plot(entry({.name = "P", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '/', .field = "PHG5132"}));
    // 24.35 pixels is 7.95 miles at 3.064 pixels to the mile. The shift of 9.46 pixels is 2.65
    // miles, a third of that radius, at the horizontal 3.571 pixels to the mile.
    EXPECT_EQ(missingFromCircle(329.46, 175, 24.35, 7), 0);
    // A circle centred on the station would pass through here, 24 pixels above the anchor; the
    // dark pixel shows that the centre was moved.
    EXPECT_EQ(d().point(320, 151), 0);
    struct Case {
        char code;
        const char* field;
        double radius;
    } cases[] = {{'/', "       ", 18.86}, {'/', "000/000", 12.59}, {'/', "PHG4330", 43.56}};
    // Blank data still gives a circle of a default size, and a course and speed field gives a
    // smaller one. The last digit of PHG4330 is 0, so that circle is centred on the station
    // itself.
    for (const Case& c : cases) {
        d().clear();
        plot(entry({.name = "P", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                    .code = c.code, .field = c.field}));
        EXPECT_EQ(missingFromCircle(320, 175, c.radius, 7), 0) << c.field;
    }
    d().clear();
    plot(entry({.name = "WX", .type = '_', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '_', .field = "180/005"}));  // weather: PHG4330
    EXPECT_EQ(missingFromCircle(320, 175, 43.56, 9), 0);

    // DFS2360: 46.03; after the DF plot (mode 3) DF reports get no circle.
    const std::string dfs = entry({.name = "D", .type = '!', .stamp = "151200z", .lat = kLat,
                                   .lon = kLon, .code = '\\', .field = "DFS2360"});
    d().clear();
    plot(dfs);
    EXPECT_EQ(missingFromCircle(320, 175, 46.03, 7), 0);
    setPhgMode(st, 3);
    d().clear();
    plot(dfs);
    // A circle of 46.03 would reach up to row 129, so the rows down to 150 would show it, while
    // the symbol and the label lie below them.
    EXPECT_EQ(countIn(d(), 7, 0, 0, 639, 150), 0);
    d().clear();
    plot(entry({.name = "P", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '/', .field = "PHG4330"}));
    EXPECT_EQ(missingFromCircle(320, 175, 43.56, 7), 0);

    // During the DF plot: a filled circle of 32.55 in the strength colour, no symbol.
    setPhgMode(st, 2);
    d().clear();
    // The radius 32.55 is 46.03 divided by the square root of 2. A pixel 20 to the right is
    // therefore filled and one 34 to the right is not. The strength passed as 4 reads back as
    // colour 3.
    plot(dfs, PlotMode::Plain, PlotLook::Usual, 4);
    EXPECT_EQ(d().point(320, 175), 3);
    EXPECT_EQ(d().point(340, 175), 3);
    EXPECT_EQ(d().point(320 + 34, 175), 0);
    EXPECT_EQ(countAll(d(), 7), 0);
}

TEST_F(PlotTest, CourseVectorEnds) {
    struct Case {
        const char* field;
        double dx, dy;
    } cases[] = {{"090/030", 40.14, 0}, {"045/010", 20.35, -15.81}, {"180/100", 0, 41.62},
                 {"270/000", -8.03, 0}};
    // Offsets are in screen pixels, so south is positive. Length grows far more slowly than speed:
    // 30 knots gives 40.14 pixels to the east, and speed 0 with a course still leaves a stub of
    // 8.03.
    for (const Case& c : cases) {
        d().clear();
        plot(entry({.name = "V", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                    .code = '>', .field = c.field}));
        EXPECT_NEAR(st.plot.lastVector[2] - 320, c.dx, 0.01) << c.field;
        EXPECT_NEAR(st.plot.lastVector[3] - 175, c.dy, 0.01) << c.field;
    }
    // The page still holds the last case, course 270 at speed 0, whose stub ends 8 pixels left of
    // the anchor.
    EXPECT_EQ(d().point(312, 175), 15);
    // Dark blue old positions get a grey vector; weather at speed 0 none.
    d().clear();
    plot(entry({.name = "V", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '>', .field = "090/030"}), PlotMode::OldPosition);
    EXPECT_EQ(d().point(355, 175), 8);
    d().clear();
    plot(entry({.name = "WX", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '_', .field = "090/000"}));
    // The car above kept its stub at speed 0; the weather symbol does not, even with a course
    // given.
    EXPECT_EQ(st.plot.lastVector[2], st.plot.lastVector[0]);
    st.maps.showHeadings = false;
    d().clear();
    plot(entry({.name = "V", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '>', .field = "090/030"}));
    EXPECT_EQ(countIn(d(), 15, 320, 160, 335, 190), 0);
}

TEST_F(PlotTest, Labels) {
    // Cut so that it never passes column 77.
    const double lonAt600 = 77 - 280 / (156.25 * 1.3714286 * st.maps.cosCentreLat);
    // Turns the decimal longitude into the degrees and minutes of a report. Pixel 600 is 280
    // pixels right of the centre, or 1.6814 degrees, which gives 75.3186 and the text "07519.12W".
    const int whole = static_cast<int>(lonAt600);
    const double minutes = (lonAt600 - whole) * 60;
    char lon[16];
    std::snprintf(lon, sizeof lon, "%03d%05.2fW", whole, minutes);
    plot(entry({.name = "LONGNAME", .type = '!', .stamp = "151200z", .lat = kLat, .lon = lon,
                .code = '/'}));
    // The label starts two columns right of the anchor's column, at 78, where two letters of the
    // name still fit.
    EXPECT_EQ(at(13, 78, 3), "LO ");

    // The text frame takes the text between braces, 16 pixels to the left.
    setRange(32);
    d().clear();
    plot(entry({.name = "SIGN", .type = '*', .stamp = "151200z", .lat = kLat, .table = '\\',
                .lon = kLon, .code = 'm', .text = "{55}"}));
    EXPECT_EQ(at(13, 41, 3), "55 ");
    setRange(64);
    d().clear();
    plot(entry({.name = "SIGN", .type = '*', .stamp = "151200z", .lat = kLat, .table = '\\',
                .lon = kLon, .code = 'm', .text = "{55}"}));
    EXPECT_EQ(at(13, 41, 6), "      ");

    // No label for a blank symbol, none with the callsigns off, only special
    // stations after the JUST Calls choice.
    d().clear();
    plot(entry({.name = "BLANK", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = ' '}));
    EXPECT_EQ(at(13, 43, 5), "     ");
    // The page is not cleared from here on, so the blank cells checked below also depend on the
    // earlier draws having left no label.
    st.maps.showCalls = false;
    plot(entry({.name = "OFF", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '/'}));
    EXPECT_EQ(at(13, 43, 3), "   ");
    st.maps.showCalls = true;
    st.exec.lastKey = "*";
    plot(entry({.name = "PLAIN", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon,
                .code = '/'}));
    EXPECT_EQ(at(13, 43, 5), "     ");
    std::string special = entry({.name = "SPEC", .type = '!', .stamp = "151200z", .lat = kLat,
                                 .lon = kLon, .code = '/'});
    // Column 10 of an entry holds its mark; 'S' makes the station special. The copy is not const
    // because the mark is written after the entry is built.
    setColChar(special, 10, 'S');
    plot(special);
    EXPECT_EQ(at(13, 43, 4), "SPEC");
}

TEST_F(PlotTest, StationAge) {
    // A stamp ending in z is day, hour and minute in UTC, one ending in h is hour, minute and
    // second, and one ending in a slash is local time, here five hours behind: 0600 local is 1100
    // UTC, so the age is 1. Day 31 seen on day 1 counts as the day before. Ages stop at 48 hours,
    // as for the report five days old, and a stamp in the future gives 0.
    struct Case {
        const char* now;
        const char* stamp;
        double age;
    } cases[] = {
        {"151200z", "@151100z", 1},  {"151200z", "@151200z", 0}, {"151200z", "@151130z", 0.5},
        {"151200z", "@150600/", 1},  {"151200z", "@110000h", 1}, {"011200z", "@311200z", 24},
        {"011200z", "@301200z", 48}, {"151200z", "@101200z", 48}, {"151200z", "@151300z", 0},
    };
    for (const Case& c : cases) {
        st.exec.utcStamp = c.now;
        EXPECT_NEAR(stationAge(st, c.stamp), c.age, 1e-9) << c.now << " " << c.stamp;
    }
}

TEST_F(PlotTest, OffsetPoint) {
    // The distance is passed by reference and may be changed by the call, so it has to be a
    // variable. Longitude comes before latitude here, the reverse of autoTrack.
    double x = 0, y = 0, n = 30;
    offsetPoint(st, 0, n, 77, 39, x, y);  // bearing 0: no offset
    EXPECT_NEAR(x, 320, 1e-9);
    EXPECT_NEAR(y, 175, 1e-9);
    offsetPoint(st, 90, n, 77, 39, x, y);
    EXPECT_NEAR(x, 427.14, 0.01);
    offsetPoint(st, 180, n, 77, 39, x, y);
    EXPECT_NEAR(y, 175 + 30.0 / 60 * 156.25, 0.05);
    n = 1000;
    offsetPoint(st, 90, n, 77, 39, x, y);
    EXPECT_EQ(n, 512);  // limited in place to 8 x range
}

TEST_F(PlotTest, AutoTrackLeadsTheStation) {
    // A station half a degree from the centre in both directions is still well inside the map, so
    // nothing moves and the result is false.
    EXPECT_FALSE(autoTrack(st, 39.5, 76.5));
    EXPECT_EQ(st.settings.centreLat, 39);
    // 64 / (0.777 x 75) is about 1.098 degrees of longitude. It is subtracted because east is the
    // smaller longitude: the new centre, about 73.90, lies beyond the station, which leaves room
    // ahead of it.
    const double hx = 64 / (st.maps.cosCentreLat * 75);
    EXPECT_TRUE(autoTrack(st, 39.2, 75));  // east of the centre by 2 degrees
    EXPECT_NEAR(st.settings.centreLon, 75 - hx, 1e-5);
    EXPECT_NEAR(st.settings.centreLat, 39.2, 1e-5);
    const double hy = 64 * 0.7 / 75;
    // The longitude passed is the centre as the previous call left it, so the latitude alone
    // triggers this move. The lead is 0.597 degrees, and it is added because the station is going
    // north.
    EXPECT_TRUE(autoTrack(st, 41, st.settings.centreLon));  // north of it
    EXPECT_NEAR(st.settings.centreLat, 41 + hy, 1e-5);
}

TEST_F(PlotTest, AllStationsWithTheJustFilter) {
    st.tables.plist[0] = entry({.name = "OWN", .type = '@', .stamp = "151200z", .lat = kLat,
                                .lon = kLon, .code = '-'});
    st.tables.plist[1] = entry({.name = "ONE", .type = '!', .stamp = "151200z", .lat = "3910.00N",
                                .lon = kLon, .code = '>'});
    st.tables.plist[2] = entry({.name = "TWO", .type = '!', .stamp = "151200z", .lat = "3850.00N",
                                .lon = kLon, .code = '_'});
    // The count is the highest index in use, not the number of entries: slot 0 is drawn as well,
    // so three stations show with a count of 2.
    st.tables.plistCount = 2;
    st.tables.justFilter = "DoW";  // while the JUST selection is off, every entry shows
    plotAllStations(st);
    EXPECT_EQ(d().point(320, 175), 15);
    // Ten minutes of latitude are 26 pixels, enough to keep the three symbols apart.
    EXPECT_EQ(d().point(320, 175 - 10.0 / 60 * 156.25), 7);
    EXPECT_EQ(d().point(320, 175 + 10.0 / 60 * 156.25), 9);

    // With the selection on: the weather station, and marked entries only.
    st.exec.justSelection = true;
    // With the filter on, the own entry passes by its mark and the weather station by its symbol.
    // The middle one has neither and disappears.
    setColChar(st.tables.plist[0], 10, 'S');
    d().clear();
    plotAllStations(st);
    EXPECT_EQ(d().point(320, 175), 15);
    EXPECT_EQ(d().point(320, 175 - 10.0 / 60 * 156.25), 0);
    EXPECT_EQ(d().point(320, 175 + 10.0 / 60 * 156.25), 9);
    st.exec.lastKey = "*";  // JUST Calls: every entry
    d().clear();
    plotAllStations(st);
    EXPECT_EQ(d().point(320, 175 - 10.0 / 60 * 156.25), 7);
}

// The commit of a report draws the old place in dark blue and the new report.
TEST_F(PlotTest, CommitDrawsOldAndNewPlace) {
    // The old report must be in the list before the commit, since its place is read from there. It
    // lies 26 pixels above the new one, so both colours can be seen.
    st.tables.plist[1] = entry({.name = "MOVER", .type = '!', .stamp = "151100z",
                                .lat = "3910.00N", .lon = kLon, .code = '/'});
    st.tables.plistCount = 1;
    commitRecord(st, 1,
                 entry({.name = "MOVER", .type = '!', .stamp = "151200z", .lat = kLat, .lon = kLon, .code = '/'}));
    EXPECT_EQ(d().point(320, 175 - 10.0 / 60 * 156.25), 1);
    EXPECT_EQ(d().point(320, 175), 7);
    EXPECT_EQ(at(13, 43, 5), "MOVER");
}

struct AutoTrackCommit : MapFixture {};

TEST_F(AutoTrackCommit, MapFollowsATrackedStation) {
    loadBundledFont(st);
    loadMapList(st);
    st.settings.centreLat = 39;
    st.settings.centreLon = 77;
    st.settings.range = 64;
    redrawMap(st);
    st.tables.plist[1] = entry({.name = "TRACKED", .type = '!', .stamp = "000000z",
                                .lat = "3900.10N", .lon = "07700.10W", .code = '/'});
    // 'T' in column 10 marks the stored entry as tracked. The report committed below is not given
    // the mark, so tracking has to take it from the entry already in the list.
    setColChar(st.tables.plist[1], 10, 'T');
    st.tables.plistCount = 1;
    commitRecord(st, 1,
                 entry({.name = "TRACKED", .type = '!', .stamp = "000000z", .lat = "4000.00N", .lon = "07700.10W", .code = '/'}));
    // The new place is a full degree north, outside the area where the map stays put, so the
    // centre goes to 40 + 0.597, past the station in its direction of travel.
    EXPECT_NEAR(st.settings.centreLat, 40 + 64 * 0.7 / 75, 1e-5);
    EXPECT_NE(row(1).find("AUTO-TRACK MODE IS ON"), std::string::npos) << row(1);
}

}  // namespace
}  // namespace zelt::test
