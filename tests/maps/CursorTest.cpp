// The map cursor, its keys, zooming, the zoom bar and the saved views.
#include <gtest/gtest.h>

#include "core/Record.h"
#include "maps/Cursor.h"
#include "maps/MapList.h"
#include "maps/MapTestSupport.h"
#include "maps/Projection.h"
#include "platform/DosKeys.h"

namespace zelt::test {
namespace {

// Drives the cursor and zoom functions against a simulated station, checking both the numbers they
// leave in the shared state st and the pixels and text they put on the screen. The constructor
// fixes the view at 39 N, 77 W with range 64, where one pixel is 1/156.25 degree of latitude and
// the centre is pixel (320, 175). Longitudes count positive to the west, so moving right lowers
// cursorLon.
struct CursorTest : MapFixture {
    CursorTest() {
        st.settings.centreLat = 39;
        st.settings.centreLon = 77;
        st.settings.range = 64;
        computeCosCentreLat(st);
        computeDerivedValues(st);
    }
};

TEST_F(CursorTest, GlyphIsDrawnByExclusiveOr) {
    st.maps.cursorLat = 39;
    st.maps.cursorLon = 77;
    setCursor(st);
    EXPECT_EQ(st.maps.cursorX, 320);
    EXPECT_EQ(st.maps.cursorY, 175);
    EXPECT_EQ(pixel(324, 175), 14);  // the ring of radius 4
    EXPECT_EQ(pixel(320, 175), 0);
    EXPECT_EQ(cols(row(2), 3, 10), "3900.00N");
    EXPECT_EQ(cols(row(3), 2, 10), "07700.00W");
    // Moving erases the old glyph.
    cursorArrowKey(st, 'H');  // up 5 pixels
    EXPECT_NEAR(st.maps.cursorY, 170, 1e-9);
    EXPECT_EQ(pixel(324, 175), 0);
    EXPECT_EQ(pixel(324, 170), 14);
    // The glyph is not drawn near the edges.
    st.maps.cursorLon = 77 + 319 / (st.maps.pixelsPerDegree * st.maps.xAspect);
    // The longitude lies 319 pixels west of the centre, so x is 320 - 319 = 1 and a ring of radius
    // 4 would cross the left border. The zero count also shows that the glyph at (324, 170) was
    // erased.
    setCursor(st);
    EXPECT_NEAR(st.maps.cursorX, 1, 1e-6);
    EXPECT_EQ(count(14), 0);
}

TEST_F(CursorTest, KeysMoveByPixelsOfLatitude) {
    st.maps.cursorLat = 39;
    st.maps.cursorLon = 77;
    const double step = 1 / 156.25;
    // These letters are the second bytes of the DOS arrow keys: K left, M right, P down, H up. An
    // arrow moves 5 pixels and a digit key 20, so P and then 8 end at -5 + 20 = 15 pixels north.
    // The longitude steps use the same degrees per pixel as the latitude steps.
    EXPECT_TRUE(cursorArrowKey(st, 'K'));  // left: westward
    EXPECT_NEAR(st.maps.cursorLon, 77 + 5 * step, 1e-9);
    EXPECT_TRUE(cursorArrowKey(st, 'M'));
    EXPECT_TRUE(cursorArrowKey(st, 'P'));
    EXPECT_NEAR(st.maps.cursorLat, 39 - 5 * step, 1e-9);
    EXPECT_TRUE(cursorDigitKey(st, '8'));
    EXPECT_NEAR(st.maps.cursorLat, 39 + 15 * step, 1e-9);
    EXPECT_TRUE(cursorDigitKey(st, '6'));
    EXPECT_NEAR(st.maps.cursorLon, 77 - 20 * step, 1e-9);
    EXPECT_FALSE(cursorDigitKey(st, '7'));
    cursorToCentre(st);
    EXPECT_EQ(st.maps.cursorLat, 39);
    EXPECT_EQ(st.maps.cursorLon, 77);
}

TEST_F(CursorTest, MousePositionLandsOnItsPixel) {
    cursorToPixel(st, 201, 99);
    EXPECT_NEAR(st.maps.cursorX, 201, 1e-6);
    EXPECT_NEAR(st.maps.cursorY, 99, 1e-6);
}

TEST_F(CursorTest, ZoomBarFactors) {
    EXPECT_EQ(zoomBarFactor(320), 1);
    EXPECT_EQ(zoomBarFactor(250), 0.125);
    // Positions to the right multiply: 48 pixels further on, at 408, the factor has grown from 4
    // to 16.
    EXPECT_EQ(zoomBarFactor(312 + 48), 4);
    EXPECT_EQ(zoomBarFactor(408), 16);
    st.maps.cursorLat = 38.5;
    st.maps.cursorLon = 76.5;
    openZoomBar(st);
    EXPECT_TRUE(st.exec.zoomBarShown);
    EXPECT_EQ(cols(row(13), 26, 54), "ZOOM .1 .2 .5  1  2  4  8  16");
    EXPECT_EQ(pixel(186, 170), 14);
    st.maps.cursorLat = 30;  // the mouse moved the cursor meanwhile
    st.maps.labelDetailRange = 32;
    // Position 360 means factor 4, which scales both ranges: 64 to 256 and 32 to 128. The click
    // also brings back the cursor saved by openZoomBar, so the 30 set above is dropped.
    zoomBarClick(st, 360);
    EXPECT_FLOAT_EQ(st.settings.range, 256);
    EXPECT_EQ(st.maps.labelDetailRange, 128);
    EXPECT_FLOAT_EQ(st.maps.cursorLat, 38.5);
    EXPECT_FALSE(st.exec.zoomBarShown);
    EXPECT_FALSE(st.exec.zoomCursorSaved);
}

TEST_F(CursorTest, ZoomKeys) {
    double f = 0;
    EXPECT_TRUE(zoomKeyFactor('I', f));
    EXPECT_EQ(f, 2);
    EXPECT_TRUE(zoomKeyFactor('Q', f));
    EXPECT_EQ(f, 0.5);
    // Where char is signed, 132 becomes -124 in this cast, so the key must be matched as a char or
    // turned back into an unsigned byte first.
    EXPECT_TRUE(zoomKeyFactor(static_cast<char>(132), f));
    EXPECT_EQ(f, 8);
    EXPECT_TRUE(zoomKeyFactor(static_cast<char>(doskey::kCtrlPgDn), f));
    EXPECT_EQ(f, 0.125);
    EXPECT_FALSE(zoomKeyFactor('V', f));  // Shift-F3
    EXPECT_TRUE(zoomKeyFactor('G', f));
    EXPECT_EQ(f, 1);
    EXPECT_FALSE(zoomKeyFactor('H', f));
}

TEST_F(CursorTest, SavedViews) {
    loadMapList(st);  // entry 1 is the list default
    EXPECT_FLOAT_EQ(savedView(st, 1).range, 64);
    for (int i : {0, 2, 4, 6, 8, 10}) EXPECT_EQ(savedView(st, i).lat, 0) << i;
    // An unused view is refused, while savedView returns latitude 0 for a number that holds no
    // view.
    EXPECT_FALSE(recallView(st, 7));
    st.settings.centreLat = 45;
    st.settings.range = 16;
    fake.keyboard.type("7");
    saveViewPrompt(st);
    EXPECT_FLOAT_EQ(st.settings.savedViews[2].lat, 45);
    EXPECT_FLOAT_EQ(savedView(st, 7).range, 16);
    fake.keyboard.type("4");
    saveViewPrompt(st);  // not a view number: nothing saved
    EXPECT_EQ(savedView(st, 4).lat, 0);
}

TEST_F(CursorTest, OffsetPrompts) {
    st.settings.mapOffsetUpYards = 100;
    fake.keyboard.type("-250\r\r");
    // The first Return ends -250, and the second answers the other prompt with nothing, which
    // leaves that offset at 0.
    editMapOffsets(st);
    EXPECT_FLOAT_EQ(st.settings.mapOffsetUpYards, -250);
    EXPECT_FLOAT_EQ(st.settings.mapOffsetLeftYards, 0);
}

}  // namespace
}  // namespace zelt::test
