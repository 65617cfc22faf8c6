// Plots over the map: CAP grids, range rings, grid squares, DX callsigns.
#include <gtest/gtest.h>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "maps/Grids.h"
#include "maps/MapTestSupport.h"
#include "maps/Projection.h"

namespace zelt::test {
namespace {

struct GridsTest : MapFixture {
    GridsTest() {
        st.settings.centreLat = 38.75f;
        st.settings.centreLon = 76.5f;
        st.settings.range = 16;
        computeCosCentreLat(st);
        computeDerivedValues(st);
    }
    int rowPixels(double y, int colour) {
        int n = 0;
        for (int x = 0; x < 640; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

TEST(GridMath, LocatorAndDistance) {
    EXPECT_EQ(gridSquare(39.0, 77.0), "FM19ma");
    EXPECT_EQ(gridSquare(51.5, 0.1), "IO91wm");   // just west of Greenwich
    EXPECT_EQ(gridSquare(-34.9, -138.6), "PF95hc");  // east longitudes are negative
    double nm = 0, bearing = 0;
    distanceBearing(39, 77, 40, 77, nm, bearing);  // along a meridian
    EXPECT_DOUBLE_EQ(nm, 60);
    EXPECT_EQ(bearing, 0);
    distanceBearing(39, 77, 39, 78, nm, bearing);  // due west
    EXPECT_NEAR(bearing, 270, 0.5);
    EXPECT_NEAR(nm, 46.6, 0.2);
    distanceBearing(39, 77, 38, 76, nm, bearing);  // south-east
    EXPECT_GT(bearing, 90);
    EXPECT_LT(bearing, 180);
}

TEST_F(GridsTest, CapGridsLinesBoxAndCells) {
    fake.dir.write("SYSTEM/CAPGRID.dat", "ALB001 39.00 77.00 04 02\r\nALB002 40.00 80.00 02 02\r\n");
    st.maps.cursorLat = 38.9;
    st.maps.cursorLon = 76.9;
    drawCapGrids(st);
    EXPECT_EQ(st.maps.capGridCount, 2);
    EXPECT_EQ(st.maps.capGridAtCursor, 0);
    // Quarter-degree lines are solid across the screen, eighths dotted at range 16.
    EXPECT_EQ(pixel(5, Yval(st, 38.75)), 13);
    const int dotted = rowPixels(Yval(st, 38.875), 13);
    EXPECT_GT(dotted, 100);
    EXPECT_LT(dotted, 300);
    // The grid's box is yellow.
    EXPECT_EQ(pixel(Xval(st, 76.5), Yval(st, 38.5)), 14);
    // Cell 1 (north-west) is numbered at its south-east corner, one row higher.
    const double x = Xval(st, 76.75), y = Yval(st, 38.75);
    const int r = static_cast<int>(roundHalfEven(y / 14 - 1));
    const int c = static_cast<int>(roundHalfEven(x / 8 - 3));
    EXPECT_EQ(cols(row(r), c, c + 2), "  1");
    EXPECT_EQ(display().textForegroundAt(0, r, c + 2), 13);
}

TEST_F(GridsTest, RangeRingsAndReadOut) {
    st.maps.cursorLat = 39.75;  // one degree north: 60 nautical miles, 69 statute
    st.maps.cursorLon = 76.5;
    drawRangeRings(st);
    EXPECT_EQ(cols(row(2), 4, 12), "000\xF8 69.0");
    EXPECT_EQ(pixel(320 + 49, 175), 8);   // ring 1: 49.02 pixels
    EXPECT_EQ(pixel(320 + 196, 175), 7);  // ring 4
    EXPECT_EQ(pixel(83, 30), 9);
}

TEST_F(GridsTest, GridSquaresAndDxCalls) {
    st.maps.cursorLat = 39.0;
    st.maps.cursorLon = 77.0;
    drawGridSquares(st);
    EXPECT_EQ(cols(row(4), 2, 10), "GS FM19ma");
    EXPECT_EQ(pixel(5, Yval(st, 39.0)), 1);  // whole degrees of latitude in blue

    fake.dir.write("SYSTEM/DXcalls.dat", "K3ABC,38.8,76.6\r\nFAR,10,10\r\nEND,0,0\r\nAFTER,38.8,76.6\r\n");
    showDxCalls(st);
    const double x = Xval(st, 76.6), y = Yval(st, 38.8);
    const int r = static_cast<int>(roundHalfEven(y / 14));
    const int c = static_cast<int>(roundHalfEven(x / 8 + 3));
    EXPECT_EQ(cols(row(r), c, c + 4), "K3ABC");
}

}  // namespace
}  // namespace zelt::test
