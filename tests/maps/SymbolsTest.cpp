// DrawSymbol: the numbered circles and boxes, turning, accents, overlay
// characters in the table position, area objects and the range-dependent
// shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/SymbolTestSupport.h"
#include "maps/Symbols.h"

namespace zelt::test {
namespace {

struct SymbolsTest : ::testing::Test, FakeStation {
    SymbolsTest() {
        loadBundledFont(st);
        st.settings.range = 64;
    }
    Display& d() { return fake.display; }
    void draw(const std::string& symbol, double x, double y, int colour, double course = 0) {
        DrawSymbol(st, {.symbol = symbol, .x = x, .y = y, .colour = colour, .course = course});
    }
    // An area object "\\l" from (x, y) to the second corner (x2, y2).
    void drawArea(double x, double y, int colour, double x2, double y2, double halfWidth = 0) {
        DrawSymbol(st, {.symbol = "\\l", .x = x, .y = y, .colour = colour, .x2 = x2, .y2 = y2,
                        .halfWidth = halfWidth});
    }
    // The page after drawing one symbol on a cleared page.
    std::vector<uint8_t> image(const std::string& symbol, double x, double y, int colour,
                               double course = 0) {
        d().clear();
        draw(symbol, x, y, colour, course);
        const uint8_t* p = d().pagePixels(d().activePage());
        return {p, p + static_cast<size_t>(d().width()) * d().height()};
    }
    // Pixels drawn outside the box (inclusive).
    int outside(int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = 0; y < d().height(); ++y)
            for (int x = 0; x < d().width(); ++x)
                if (d().point(x, y) != 0 && (x < x1 || x > x2 || y < y1 || y > y2)) ++n;
        return n;
    }
    // Indices of the pixels of a colour in an image.
    static std::vector<size_t> where(const std::vector<uint8_t>& img, int colour) {
        std::vector<size_t> out;
        for (size_t i = 0; i < img.size(); ++i)
            if (img[i] == colour) out.push_back(i);
        return out;
    }
    static std::vector<size_t> drawn(const std::vector<uint8_t>& img) {
        std::vector<size_t> out;
        for (size_t i = 0; i < img.size(); ++i)
            if (img[i] != 0) out.push_back(i);
        return out;
    }
};

TEST_F(SymbolsTest, NumberedCircleIsFilledWithItsDigitInBlack) {
    draw("/5", 100, 100, 14);
    EXPECT_EQ(cellPattern(d(), 100, 100, 0), "###/#../###/..#/##.");
    // Radius 5 across, 5 x 0.75 up and down, filled in the symbol colour.
    EXPECT_EQ(d().point(95, 100), 14);
    EXPECT_EQ(d().point(105, 100), 14);
    EXPECT_EQ(d().point(100, 96), 14);
    EXPECT_EQ(d().point(100, 104), 14);
    EXPECT_EQ(d().point(97, 101), 14);
    EXPECT_EQ(d().point(100, 95), 0);
    EXPECT_EQ(outside(95, 96, 105, 104), 0);
}

TEST_F(SymbolsTest, NumberedBoxIsTheBoxMacroWithItsCharacter) {
    draw("/9", 100, 100, 14);
    EXPECT_EQ(cellPattern(d(), 100, 100, 0), "###/#.#/###/..#/##.");
    // "d3l4u7r9d7l4": the box from (x - 4, y - 4) to (x + 5, y + 3), filled.
    EXPECT_EQ(d().point(96, 96), 14);
    EXPECT_EQ(d().point(105, 103), 14);
    EXPECT_EQ(d().point(97, 102), 14);
    EXPECT_EQ(outside(96, 96, 105, 103), 0);

    image("/B", 100, 100, 14);
    EXPECT_EQ(cellPattern(d(), 100, 100, 0), "##./#.#/##./#.#/##.");
}

TEST_F(SymbolsTest, OverlayStepLeavesTheForegroundDotWhereTheCharacterHasNone) {
    draw("/0", 100, 100, 14);
    EXPECT_EQ(cellPattern(d(), 100, 100, 0), "###/#.#/#.#/#.#/###");
    EXPECT_EQ(d().point(101, 100), d().foreground());
}

TEST_F(SymbolsTest, OverlaidCarTurnsToTheCourseWithItsCharacter) {
    const std::vector<uint8_t> turned = image("3>", 200, 100, 12, 90);
    // The same steps written out: the turned alternate car, its fill, the
    // overlay "3" from (x + 1, y) in black, the end of the turning.
    Display ref;
    ref.setMode(9);
    ref.pset(200, 100, 12);
    ref.draw("TA-90bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4");
    ref.paint(200, 99, 12);
    ref.psetDefault(201, 100);
    ref.draw("c0b" + st.exec.charNames[3]);
    EXPECT_TRUE(samePixels(d(), ref));
    EXPECT_GT(countAll(d(), 12), 30);
    // Turned a quarter clockwise, the car is wider than high.
    int minX = 640, maxX = 0, minY = 350, maxY = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (d().point(x, y) == 12) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_GT(maxX - minX, maxY - minY);
    EXPECT_NE(turned, image("3>", 200, 100, 12, 0));
}

TEST_F(SymbolsTest, AlternateCarCarriesOverlayLineZero) {
    const std::vector<uint8_t> plain = image("\\>", 200, 100, 12);
    const std::vector<uint8_t> three = image("3>", 200, 100, 12);
    // Line 0 draws nothing: only the foreground dot of the overlay step.
    EXPECT_EQ(plain[100 * 640 + 201], d().foreground());
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i] != three[i]) {
            EXPECT_EQ(three[i], 0) << i;
        }
    EXPECT_NE(plain, three);
}

TEST_F(SymbolsTest, OnlyTurnedGlyphsFollowTheCourse) {
    EXPECT_EQ(image("/>", 200, 100, 7, 90), image("/>", 200, 100, 7, 0));

    const std::vector<uint8_t> plane = image("/'", 200, 100, 7, 90);
    Display ref;
    ref.setMode(9);
    ref.pset(200, 100, 7);
    ref.draw("TA-90bgd5l2dr6ul2u5r6uh2l4u3hgd3l4g2dr6");
    ref.paint(200, 99, 7);
    draw("/'", 200, 100, 7, 90);  // again on the page kept by image()
    EXPECT_TRUE(samePixels(d(), ref));
    EXPECT_NE(plane, image("/'", 200, 100, 7, 0));
    // Courses outside 0..360 draw as course 0.
    EXPECT_EQ(image("/'", 200, 100, 7, 400), image("/'", 200, 100, 7, 0));
    EXPECT_EQ(image("/'", 200, 100, 7, -10), image("/'", 200, 100, 7, 0));
}

TEST_F(SymbolsTest, DimmedSymbolDimsTheAccentsButNotTheGlyphsOwnColours) {
    const std::vector<uint8_t> bright = image("/M", 300, 100, 7);
    EXPECT_FALSE(where(bright, 12).empty());
    EXPECT_FALSE(where(bright, 14).empty());
    const std::vector<uint8_t> dim = image("/M", 300, 100, 8);
    EXPECT_TRUE(where(dim, 12).empty());
    EXPECT_TRUE(where(dim, 14).empty());
    EXPECT_FALSE(where(dim, 10).empty());  // "c10" written in the macro
    EXPECT_FALSE(where(dim, 8).empty());

    // The ambulance's own "c12" stays red in colour 8.
    EXPECT_FALSE(where(image("/a", 300, 100, 8), 12).empty());
    // White becomes yellow on a yellow symbol.
    EXPECT_FALSE(where(image("/A", 300, 100, 7), 15).empty());
    EXPECT_TRUE(where(image("/A", 300, 100, 14), 15).empty());
}

TEST_F(SymbolsTest, OverlayCharacterInTheTablePositionChoosesTheGlyph) {
    // Glyphs that carry the overlay: the character in black.
    image("A#", 300, 100, 7);
    EXPECT_EQ(cellPattern(d(), 300, 100, 0), ".#./#.#/###/#.#/#.#");
    // The primary glyph.
    EXPECT_EQ(image("A'", 300, 100, 7), image("/'", 300, 100, 7));
    EXPECT_EQ(image("AC", 300, 100, 7), image("/C", 300, 100, 7));
    // Other codes take the alternate glyph.
    EXPECT_EQ(image("A!", 300, 100, 7), image("\\!", 300, 100, 7));
    EXPECT_EQ(image("Ah", 300, 100, 7), image("\\h", 300, 100, 7));
    // Nothing beyond the anchor.
    for (const char* s : {"AB", "AD", "AE", "AF", "AI", "AJ", "AT", "A`", "Ae", "Ap"})
        EXPECT_EQ(drawn(image(s, 300, 100, 7)).size(), 1u) << s;
}

TEST_F(SymbolsTest, WhiteStepOnlyDrawsNoFilledBox) {
    for (const char* code : {"$", "?", "H", "t", "w", "9", "R", "X", "r"}) {
        const std::vector<uint8_t> only = image(std::string("A") + code, 300, 100, 7);
        std::vector<uint8_t> full = image(std::string("/") + code, 300, 100, 7);
        if (where(full, 15).empty()) full = image(std::string("\\") + code, 300, 100, 7);
        std::vector<size_t> expected = where(full, 15);
        expected.push_back(100 * 640 + 300);  // the anchor
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_FALSE(where(only, 15).empty()) << code;
        EXPECT_EQ(drawn(only), expected) << code;
    }
}

TEST_F(SymbolsTest, PartialGlyphsOfOverlaidSymbols) {
    // "+": the house and its fill, without the black door and the spire.
    const std::vector<uint8_t> house = image("A+", 300, 100, 7);
    EXPECT_EQ(house[97 * 640 + 300], 7);  // where the door would be black
    EXPECT_EQ(house[97 * 640 + 301], 7);
    EXPECT_EQ(countIn(d(), 7, 280, 0, 320, 92), 0);
    EXPECT_GT(countAll(d(), 7), 20);
    EXPECT_GT(drawn(image("\\+", 300, 100, 7)).size(), drawn(house).size());

    // "P": the first macro only (no blue second macro, no filled box).
    const std::vector<uint8_t> p = image("AP", 300, 100, 7);
    EXPECT_TRUE(where(p, 9).empty());
    EXPECT_TRUE(where(p, 1).empty());
    EXPECT_GT(where(p, 7).size(), 20u);

    // "U": the first yellow step and the ring of radius 11.
    const std::vector<uint8_t> u = image("AU", 300, 100, 7);
    const std::vector<uint8_t> sun = image("\\U", 300, 100, 7);
    EXPECT_EQ(u[100 * 640 + 311], 14);
    EXPECT_LT(drawn(u).size(), drawn(sun).size());
    for (size_t i : drawn(u)) EXPECT_NE(sun[i], 0) << i;
}

TEST_F(SymbolsTest, GatewayOfThePrimaryTableCarriesG) {
    draw("/&", 300, 100, 7);
    EXPECT_EQ(cellPattern(d(), 300, 100, 0), ".##/#../#.#/#.#/.##");
}

TEST_F(SymbolsTest, MissingFontLineDrawsOnlyTheBaseGlyph) {
    st.exec.charNames[5].clear();
    draw("/5", 100, 100, 14);
    EXPECT_EQ(cellPattern(d(), 100, 100, 0), ".../.../.../.../...");
    EXPECT_EQ(d().point(101, 100), 14);
    EXPECT_EQ(drawn(image("/(", 100, 100, 14)).size(), 1u);  // no glyph: the anchor
}

TEST_F(SymbolsTest, AreaTriangleJoinsItsThreeCorners) {
    drawArea(320, 175, 143, 280, 150);
    Display ref;
    ref.setMode(9);
    ref.pset(320, 175, 14);
    ref.line(280, 150, 320, 175, 14);
    ref.line(280, 150, 240, 175, 14);
    ref.line(240, 175, 320, 175, 14);
    EXPECT_TRUE(samePixels(d(), ref));

    image("\\l", 320, 175, 148);
    drawArea(320, 175, 148, 280, 150);
    EXPECT_EQ(d().point(280, 168), 14);  // the filled triangle
    EXPECT_EQ(d().point(280, 149), 0);
}

TEST_F(SymbolsTest, AreaShapes) {
    struct Case {
        int colour;
        int x, y, want;
    } cases[] = {
        {140, 360, 175, 14},  // ring of radius |x2 - x| = 40
        {140, 330, 175, 0},   // not filled
        {145, 330, 175, 14},  // filled ring
        {141, 300, 163, 14},  // line (280, 150)-(320, 175): its middle
        {144, 280, 160, 14},  // box edge
        {144, 300, 160, 0},   // box inside
        {149, 300, 160, 14},  // filled box
        {142, 300, 163, 0},   // no outline
    };
    for (const Case& c : cases) {
        image("\\l", 0, 0, 0);
        d().clear();
        drawArea(320, 175, c.colour, 280, 150);
        EXPECT_EQ(d().point(c.x, c.y), c.want) << c.colour << " at " << c.x << "," << c.y;
    }
}

TEST_F(SymbolsTest, CorridorIsADashedOutlineAboutTheLine) {
    // A level line from (200, 175) to (320, 175): the corridor runs 10 pixels
    // above and below (half-width 12.19 pixels across, squeezed by the pixel shape).
    drawArea(320, 175, 141, 200, 175, 12.190475);
    const int above = countIn(d(), 14, 200, 165, 320, 165);
    const int below = countIn(d(), 14, 200, 185, 320, 185);
    EXPECT_GT(above, 40);
    EXPECT_LT(above, 80);
    EXPECT_GT(below, 40);
    EXPECT_LT(below, 80);
    EXPECT_EQ(countIn(d(), 14, 210, 166, 310, 174), 0);
    EXPECT_EQ(countIn(d(), 14, 200, 175, 320, 175), 121);
}

TEST_F(SymbolsTest, RangeShapesFollowTheRange) {
    st.settings.range = 16;
    draw("/G", 320, 175, 7);  // L = 32: (288, 155.8)-(352, 192.6)
    EXPECT_EQ(d().point(288, 156), 7);
    EXPECT_EQ(d().point(352, 193), 7);
    EXPECT_EQ(d().point(320, 156), 7);
    EXPECT_EQ(d().point(287, 156), 0);
    EXPECT_EQ(d().point(320, 157), 0);
    EXPECT_EQ(d().point(353, 193), 0);

    st.settings.range = 64;
    image("/q", 320, 175, 7);  // L = 128: (64, 98.2)-(448, 245.4)
    EXPECT_EQ(d().point(64, 98), 7);
    EXPECT_EQ(d().point(448, 245), 7);
    EXPECT_EQ(d().point(63, 98), 0);

    st.settings.range = 128;
    image("\\d", 200, 200, 7);  // L = 256: ring about (353.6, 148.8)
    EXPECT_EQ(d().point(354, 149), 0);
    EXPECT_GT(countAll(d(), 7), 100);

    st.settings.range = 32;
    image("\\m", 101, 100, 7);  // the frame from the cell corner (104, 98)
    EXPECT_EQ(d().point(104, 98), 7);
    EXPECT_EQ(d().point(102, 82), 7);
    EXPECT_EQ(d().point(130, 90), 7);
    EXPECT_EQ(d().point(116, 90), 0);
    st.settings.range = 64;
    EXPECT_EQ(drawn(image("\\m", 101, 100, 7)).size(), 1u);
}

TEST(OverlayIndex, TableCharacters) {
    EXPECT_EQ(overlayIndex('\\'), 0);
    EXPECT_EQ(overlayIndex('1'), 1);
    EXPECT_EQ(overlayIndex('9'), 9);
    EXPECT_EQ(overlayIndex('0'), 10);
    EXPECT_EQ(overlayIndex('A'), 11);
    EXPECT_EQ(overlayIndex('Z'), 36);
    EXPECT_EQ(overlayIndex('/'), -1);
    EXPECT_EQ(overlayIndex('a'), -1);
}

}  // namespace
}  // namespace zelt::test
