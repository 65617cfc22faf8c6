// The display's modes, pages, palette, text output and text mirror.
#include <gtest/gtest.h>

#include <string>

#include "core/Record.h"
#include "platform/Display.h"

namespace zelt {
namespace {

// Counts the pixels of colour c in a rectangle of the active page.
int countColour(const Display& d, int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (d.point(x, y) == c) ++n;
    return n;
}

TEST(DisplayModes, GeometryOfEachMode) {
    Display d;
    ASSERT_EQ(d.setMode(9), 0);
    EXPECT_EQ(d.width(), 640);
    EXPECT_EQ(d.height(), 350);
    EXPECT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.textRows(), 25);
    EXPECT_EQ(d.cellHeight(), 14);
    // The tolerance is so tight that the rounded 0.7292 itself is required; the unrounded 4 x 350
    // / (3 x 640) = 0.72917 would fail.
    EXPECT_NEAR(d.defaultAspect(), 0.7292, 1e-9);
    ASSERT_EQ(d.setTextLayout(43), 0);
    EXPECT_EQ(d.cellHeight(), 8);

    // The switch also ends the 43-row layout set above, which is why textRows() is 25 again below.
    ASSERT_EQ(d.setMode(8), 0);
    EXPECT_EQ(d.height(), 200);
    EXPECT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.cellHeight(), 8);
    EXPECT_NEAR(d.defaultAspect(), 0.4167, 1e-9);
    EXPECT_EQ(d.setTextLayout(43), 5);
    EXPECT_EQ(d.setPages(1, 1), 5);
    EXPECT_EQ(d.textRows(), 25);

    ASSERT_EQ(d.setMode(2), 0);
    EXPECT_EQ(d.setTextLayout(43), 5);
    // A refused mode leaves the current one in force, so mode() still gives 2.
    EXPECT_EQ(d.setMode(13), 5);
    EXPECT_EQ(d.mode(), 2);
}

TEST(DisplayModes, RefusedFeaturesGiveError5) {
    Display d;
    d.refuse(Display::Feature::Mode9);
    EXPECT_EQ(d.setMode(9), 5);
    EXPECT_EQ(d.setMode(8), 0);
    EXPECT_EQ(d.mode(), 8);
    // Lifting the refusal is needed because the rest of the test runs in mode 9.
    d.refuse(Display::Feature::Mode9, false);

    d.refuse(Display::Feature::SecondPage);
    ASSERT_EQ(d.setMode(9), 0);
    EXPECT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.setPages(1, 1), 5);
    EXPECT_EQ(d.setPages(0, 1), 5);
    EXPECT_EQ(d.setPages(0, 0), 0);

    d.refuse(Display::Feature::Rows43);
    EXPECT_EQ(d.setTextLayout(43), 5);
    EXPECT_EQ(d.textRows(), 25);
    EXPECT_EQ(d.setTextLayout(24), 5);
}

TEST(DisplayPalette, DefaultsValuesAndResets) {
    Display d;
    // In a palette value the bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55
    // in the same order. 20 is bits 2 and 4, red 0xAA and green 0x55, hence 0xAA5500; 62 lacks bit
    // 0, so blue is only 0x55 and the colour is 0xFFFF55.
    const int defaults[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int r = 0; r < 16; ++r) EXPECT_EQ(d.paletteValue(r), defaults[r]) << r;
    EXPECT_EQ(d.paletteRgb(0), 0x000000u);
    EXPECT_EQ(d.paletteRgb(1), 0x0000AAu);
    EXPECT_EQ(d.paletteRgb(6), 0xAA5500u);  // brown by default
    EXPECT_EQ(d.paletteRgb(7), 0xAAAAAAu);
    EXPECT_EQ(d.paletteRgb(8), 0x555555u);
    EXPECT_EQ(d.paletteRgb(14), 0xFFFF55u);
    EXPECT_EQ(d.paletteRgb(15), 0xFFFFFFu);

    d.setPalette(6, 6);
    EXPECT_EQ(d.paletteRgb(6), 0xAAAA00u);  // dark yellow
    // The display already has 25 rows, so the reset happens even when the layout stays the same.
    ASSERT_EQ(d.setTextLayout(25), 0);      // a layout change resets the palette
    EXPECT_EQ(d.paletteValue(6), 20);
    d.setPalette(6, 6);
    ASSERT_EQ(d.setMode(9), 0);
    EXPECT_EQ(d.paletteValue(6), 20);
}

TEST(DisplayText, PendingWrapKeepsAnEightyCharacterFieldOnItsRow) {
    Display d;
    d.locate(24, 1);  // the last row that scrolls
    // The 80 characters fill the row exactly. The cursor stays on column 80 with the wrap still
    // owed, since wrapping at once would scroll the Z up to row 23.
    d.print(std::string(79, 'a') + "Z");
    EXPECT_EQ(d.cursorRow(), 24);
    EXPECT_EQ(d.cursorCol(), 80);
    EXPECT_EQ(d.textAt(0, 24, 80), 'Z');
    EXPECT_EQ(d.textAt(0, 23, 1), ' ');  // nothing scrolled

    d.print("b");  // the next character wraps and scrolls
    EXPECT_EQ(d.textAt(0, 23, 80), 'Z');
    EXPECT_EQ(d.textAt(0, 24, 1), 'b');
    EXPECT_EQ(d.cursorCol(), 2);

    // A line end after column 80 advances one row, not two.
    d.locate(3, 1);
    // The owed wrap and the line end merge: from row 3 the cursor goes to row 4, column 1, and not
    // to row 5.
    d.printLine(std::string(80, 'x'));
    EXPECT_EQ(d.cursorRow(), 4);
    EXPECT_EQ(d.cursorCol(), 1);
}

TEST(DisplayText, ScrollingMovesRowsAboveTheBottomRowOnly) {
    Display d;
    d.setColour(15, 0);
    d.locate(1, 1);
    d.print("top");
    d.locate(2, 1);
    d.print("second");
    d.locate(25, 1);
    d.print("bottom row");
    // The bottom row starts at pixel row 14 x 24 = 336, with one byte a pixel and 640 a row. The
    // copy is taken before the scroll so that the old and new pixels can be compared.
    const std::vector<uint8_t> bottomBefore(d.pagePixels(0) + 640 * 14 * 24,
                                            d.pagePixels(0) + 640 * 350);
    d.locate(24, 1);
    // The line end on row 24 moves rows 2 to 24 up by one, so "top" is lost, "second" lands on row
    // 1, row 24 becomes blank and the cursor stays there.
    d.printLine("last scrolling row");
    EXPECT_EQ(cols(d.textRow(0, 1), 1, 6), "second");
    EXPECT_EQ(cols(d.textRow(0, 23), 1, 18), "last scrolling row");
    EXPECT_EQ(d.textRow(0, 24), std::string(80, ' '));
    EXPECT_EQ(cols(d.textRow(0, 25), 1, 10), "bottom row");
    EXPECT_EQ(d.cursorRow(), 24);
    const std::vector<uint8_t> bottomAfter(d.pagePixels(0) + 640 * 14 * 24,
                                           d.pagePixels(0) + 640 * 350);
    EXPECT_EQ(bottomBefore, bottomAfter);
    // The pixels moved with the text: row 1 now shows what row 2 showed.
    EXPECT_GT(countColour(d, 0, 0, 47, 13, 15), 0);
    // Row 24 covers pixel rows 322 to 335; no white pixel may remain, so the scroll clears the
    // picture as well as the mirror.
    EXPECT_EQ(countColour(d, 0, 14 * 23, 639, 14 * 24 - 1, 15), 0);

    // A line end on the bottom row scrolls the area above it, never the row.
    d.locate(25, 1);
    d.printLine("");
    EXPECT_EQ(cols(d.textRow(0, 25), 1, 10), "bottom row");
    EXPECT_EQ(d.cursorRow(), 24);

    // In the 43-row layout the same holds for rows 1 to 42.
    ASSERT_EQ(d.setTextLayout(43), 0);
    d.locate(43, 1);
    d.print("foot");
    d.locate(42, 1);
    d.printLine("x");
    EXPECT_EQ(cols(d.textRow(0, 41), 1, 1), "x");
    EXPECT_EQ(cols(d.textRow(0, 43), 1, 4), "foot");
}

TEST(DisplayText, CellsAreOpaqueOverGraphics) {
    Display d;
    // Filling the screen first makes a transparent cell visible: colour 4 would show between the
    // strokes of the A.
    d.line(0, 0, 639, 349, 4, LineForm::BoxFill);
    d.setColour(14, 1);
    d.locate(2, 3);
    d.print("A");
    // The cell (16..23, 14..27) holds only the glyph colour and the background.
    EXPECT_EQ(countColour(d, 16, 14, 23, 27, 4), 0);
    const int fg = countColour(d, 16, 14, 23, 27, 14);
    EXPECT_GT(fg, 10);
    // Glyph and background pixels together make up the full 112, so no third colour is left in the
    // cell.
    EXPECT_EQ(fg + countColour(d, 16, 14, 23, 27, 1), 8 * 14);
    // Around the cell the graphics stay.
    EXPECT_EQ(countColour(d, 15, 13, 24, 28, 4), 10 * 16 - 8 * 14);
    EXPECT_EQ(d.textForegroundAt(0, 2, 3), 14);
    EXPECT_EQ(d.textBackgroundAt(0, 2, 3), 1);

    // A blank in the background colour erases.
    d.setColour(0, 0);
    d.locate(2, 3);
    d.print(" ");
    EXPECT_EQ(countColour(d, 16, 14, 23, 27, 0), 8 * 14);
}

TEST(DisplayText, ControlCodesAndGlyphCodes) {
    Display d;
    d.locate(10, 10);
    d.print("\x1c\x1c");  // right, right
    EXPECT_EQ(d.cursorCol(), 12);
    d.print("\x1d");  // left
    EXPECT_EQ(d.cursorCol(), 11);
    d.print("\x1e");  // up
    EXPECT_EQ(d.cursorRow(), 9);
    d.print("\x1f\x1f");  // down
    EXPECT_EQ(d.cursorRow(), 11);
    d.print("\x07");  // the bell shows nothing and does not move
    EXPECT_EQ(d.cursorCol(), 11);
    EXPECT_EQ(d.textRow(0, 11), std::string(80, ' '));
    // A CR alone is a full line end: b starts row 12 instead of overwriting the a on row 11. The
    // LF below does the same.
    d.print("a\rb");
    EXPECT_EQ(d.textAt(0, 11, 11), 'a');
    EXPECT_EQ(d.textAt(0, 12, 1), 'b');
    d.print("c\nd");
    EXPECT_EQ(d.textAt(0, 13, 1), 'd');

    // Other control codes and the upper half show their glyphs.
    d.setColour(15, 0);
    d.locate(5, 1);
    const std::string glyphs = "\x01\x10\x1b\xdb\xb3\xf0";
    d.print(glyphs);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(d.textAt(0, 5, static_cast<int>(i) + 1), glyphs[i]);
        const int x = static_cast<int>(i) * 8;
        EXPECT_GT(countColour(d, x, 56, x + 7, 69, 15), 0) << "code " << (glyphs[i] & 0xff);
    }
    // The full block fills its cell.
    EXPECT_EQ(countColour(d, 24, 56, 31, 69, 15), 8 * 14);
}

TEST(DisplayText, EveryCodeHasAGlyphInBothCellSizes) {
    // Blank cells are only the codes that show as blanks.
    for (int rows : {25, 43}) {
        Display d;
        ASSERT_EQ(d.setTextLayout(rows), 0);
        d.setColour(15, 0);
        for (int code = 1; code < 256; ++code) {
            // These codes ring, end a line or move the cursor and so draw nothing; 32 and 255 draw
            // blanks.
            if (code == 7 || code == 10 || code == 13 || (code >= 28 && code <= 31)) continue;
            if (code == 32 || code == 255) continue;
            // Each code lands on the same cell. Since cells are opaque, no pixels of the code
            // before are left to be counted.
            d.locate(1, 1);
            d.print(std::string(1, static_cast<char>(code)));
            EXPECT_GT(countColour(d, 0, 0, 7, d.cellHeight() - 1, 15), 0)
                << "code " << code << " rows " << rows;
        }
    }
}

TEST(DisplayText, EachPageHasItsOwnMirror) {
    Display d;
    // The first argument is the page that print() writes to, so MAP goes to page 1 and TXT to page
    // 0.
    ASSERT_EQ(d.setPages(1, 0), 0);
    d.locate(3, 5);
    d.print("MAP");
    ASSERT_EQ(d.setPages(0, 0), 0);
    d.locate(3, 5);
    d.print("TXT");
    EXPECT_EQ(cols(d.textRow(1, 3), 5, 7), "MAP");
    EXPECT_EQ(cols(d.textRow(0, 3), 5, 7), "TXT");
    // clear() empties the page being written and homes the cursor; the other page's mirror stays.
    d.clear();
    EXPECT_EQ(d.textRow(0, 3), std::string(80, ' '));
    EXPECT_EQ(cols(d.textRow(1, 3), 5, 7), "MAP");
    EXPECT_EQ(d.cursorRow(), 1);
}

TEST(DisplayText, FortyThreeRowCells) {
    Display d;
    ASSERT_EQ(d.setTextLayout(43), 0);
    d.setColour(15, 2);
    // Row 43, column 80 starts at x = 79 x 8 = 632 and y = 42 x 8 = 336. Printing in this last
    // cell must not scroll.
    d.locate(43, 80);
    d.print("\xdb");
    EXPECT_EQ(countColour(d, 632, 336, 639, 343, 15), 64);
    // Pixel row 344 is the first below the 43 rows, and the text's background colour 2 does not
    // reach it.
    EXPECT_EQ(d.point(632, 344), 0);
}

TEST(DisplayModes, TwoColourModeShowsNonZeroAsOne) {
    Display d;
    ASSERT_EQ(d.setMode(2), 0);
    d.pset(10, 10, 5);
    EXPECT_EQ(d.point(10, 10), 1);
    d.pset(11, 10, 0);
    EXPECT_EQ(d.point(11, 10), 0);
    // 12 is even, so the test must be for non-zero; keeping the lowest bit alone would draw
    // nothing.
    d.line(0, 20, 100, 20, 12);
    EXPECT_EQ(d.point(50, 20), 1);
    EXPECT_EQ(d.paletteRgb(1), 0xFFFFFFu);
}

TEST(DisplayModes, PlainTextModeIgnoresGraphicsAndRestoresOnLeaving) {
    Display d;
    // The 43 rows and the palette entry are set first so that leaving text mode has something to
    // restore.
    ASSERT_EQ(d.setTextLayout(43), 0);
    d.setPalette(6, 6);
    d.pset(5, 5, 15);
    d.enterTextMode();
    EXPECT_TRUE(d.inTextMode());
    EXPECT_EQ(d.point(5, 5), 0);  // graphics blanked
    EXPECT_EQ(d.textRows(), 25);
    d.pset(5, 5, 15);
    d.line(0, 0, 639, 349, 15, LineForm::BoxFill);
    d.circle(100, 100, 20, 15);
    d.draw("R20");
    d.paint(100, 100, 3);
    // None of the five drawing calls above may mark the page: it still holds 640 x 350 = 224000
    // pixels of colour 0.
    EXPECT_EQ(countColour(d, 0, 0, 639, 349, 0), 640 * 350);
    d.locate(1, 60);
    d.print(" SCREEN is DOZing...");
    EXPECT_EQ(cols(d.textRow(0, 1), 60, 79), " SCREEN is DOZing...");

    d.leaveTextMode();
    EXPECT_FALSE(d.inTextMode());
    EXPECT_EQ(d.textRows(), 43);
    EXPECT_EQ(d.paletteValue(6), 6);
    d.pset(5, 5, 15);
    EXPECT_EQ(d.point(5, 5), 15);
}

TEST(DisplayPages, VersionsGrowOnChangeOnly) {
    Display d;
    const uint64_t v0 = d.pageVersion(0), v1 = d.pageVersion(1);
    d.point(3, 3);
    d.textRow(0, 1);
    EXPECT_EQ(d.pageVersion(0), v0);
    d.pset(3, 3, 2);
    EXPECT_GT(d.pageVersion(0), v0);
    EXPECT_EQ(d.pageVersion(1), v1);
    ASSERT_EQ(d.setPages(1, 0), 0);
    // Page 0 is read afresh after setPages(), so the check below measures what print() alone does
    // to it.
    const uint64_t v0b = d.pageVersion(0);
    d.print("x");
    EXPECT_GT(d.pageVersion(1), v1);
    EXPECT_EQ(d.pageVersion(0), v0b);
    EXPECT_EQ(d.pagePixels(1)[0], 0);
}

}  // namespace
}  // namespace zelt
