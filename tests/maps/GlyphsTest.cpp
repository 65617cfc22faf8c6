// The glyph table and the bundled overlay font.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "maps/Glyphs.h"
#include "maps/SymbolTestSupport.h"

namespace zelt::test {
namespace {

TEST(GlyphTable, CodesWithoutAGlyphAndSharedGlyphs) {
    // "(dot only)" codes have no entry.
    for (char c : {'(', ')', 'c', 'l', 'n', 'z', '|', '~', '"', ' '}) EXPECT_EQ(findGlyph(c, false), nullptr) << c;
    for (char c : {'1', '8', 'c', 'z', '~'}) EXPECT_EQ(findGlyph(c, true), nullptr) << c;
    // "same": one glyph serves both tables.
    for (char c : {'!', '%', '/', 'Q', 'q', '_', '}'}) EXPECT_EQ(findGlyph(c, false), findGlyph(c, true)) << c;
    EXPECT_NE(findGlyph('>', false), findGlyph('>', true));
    // Joined pieces are one macro.
    const Glyph* g = findGlyph('P', false);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->count, 2);
    EXPECT_STREQ(g->steps[0].text, "l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-12,-3e2r3d3u3r3f3");
    EXPECT_TRUE(findGlyph('$', false)->steps[2].carries("{white}"));
    EXPECT_EQ(findGlyph('0', false)->steps[0].circleAspect, true);
}

// Each overlay character starts with a blind move, draws only within the
// 3 x 5 cell about its start (x + 1, y), so that it sits inside the numbered
// circle, and no two characters look the same. Line 0 draws nothing.
TEST(OverlayFont, BundledCharactersFitTheirCell) {
    const std::vector<std::string> lines = bundledLines("SYSTEM/CHARS.SYS");
    ASSERT_EQ(lines.size(), 37u);
    std::set<std::string> shapes;
    for (size_t k = 0; k < lines.size(); ++k) {
        ASSERT_EQ(lines[k].substr(0, 2), "bm") << k;
        Display d;
        d.setMode(9);
        d.setGraphicsPoint(101, 100);
        d.draw("c15b" + lines[k]);
        const int inCell = countIn(d, 15, 100, 98, 102, 102);
        EXPECT_EQ(countAll(d, 15), inCell) << "line " << k;
        if (k == 0) {
            EXPECT_EQ(inCell, 0);
            continue;
        }
        EXPECT_GE(inCell, 5) << "line " << k;
        EXPECT_TRUE(shapes.insert(cellPattern(d, 100, 100, 15)).second) << "line " << k;
    }
}

TEST(OverlayFont, DigitsAndLettersInTheirOrder) {
    const std::vector<std::string> lines = bundledLines("SYSTEM/CHARS.SYS");
    ASSERT_EQ(lines.size(), 37u);
    auto pattern = [&](size_t k) {
        Display d;
        d.setMode(9);
        d.setGraphicsPoint(101, 100);
        d.draw("c15b" + lines[k]);
        return cellPattern(d, 100, 100, 15);
    };
    EXPECT_EQ(pattern(1), ".#./##./.#./.#./###");   // 1
    EXPECT_EQ(pattern(10), "###/#.#/#.#/#.#/###");  // 0
    EXPECT_EQ(pattern(11), ".#./#.#/###/#.#/#.#");  // A
    EXPECT_EQ(pattern(36), "###/..#/.#./#../###");  // Z
}

}  // namespace
}  // namespace zelt::test
