// The display's graphics statements: DRAW, CIRCLE, PAINT, LINE, GET/PUT and
// clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Display.h"

namespace zelt {
namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// The page is read as one byte per pixel, row after row, from the active page. A negative colour
// collects all pixels that are not 0; any other value collects exact matches.
PixelSet pixelsOf(const Display& d, int colour = -1) {
    PixelSet out;
    const uint8_t* p = d.pagePixels(d.activePage());
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            const int c = p[y * d.width() + x];
            if (colour < 0 ? c != 0 : c == colour) out.insert({x, y});
        }
    return out;
}

// The length counts pixels and runs right or down, so a line drawn upwards is given by its top:
// "U3" from (100, 100) is four pixels starting at (100, 97).
PixelSet run(int x, int y, int len, bool vertical) {
    PixelSet out;
    for (int i = 0; i < len; ++i) out.insert(vertical ? Pixel{x, y + i} : Pixel{x + i, y});
    return out;
}

// A set holds each pixel once, so runs may share a corner, as the two of "R2D2" do at (102, 100).
PixelSet join(std::initializer_list<PixelSet> sets) {
    PixelSet out;
    for (const auto& s : sets) out.insert(s.begin(), s.end());
    return out;
}

// One row of the table. Its macros share one display, so a turn or a position left by one is seen
// by the next.
struct DrawCase {
    const char* name;
    std::vector<std::string> macros;  // run one after another from (100, 100)
    PixelSet pixels;                  // every pixel set afterwards
    Pixel end;                        // the graphics point afterwards
};

// A count of n sets n + 1 pixels, because the starting point is drawn too. Lengths are multiplied
// by the scale over 4: "S8R2" goes 2 x 8 / 4 = 4 to the right, and "S2R1" goes 0.5, which rounds
// to 1. Turns are counter-clockwise in degrees, and "A1" is the same as "TA90".
TEST(DisplayDraw, MacroTable) {
    // For "TA45R4" each axis gets 4 x 0.7071 = 2.83, rounded to 3, so the line ends at (103, 97).
    // "NR3D1" draws right to (103, 100), but the point goes back and the step down starts at (100,
    // 100). An M with a sign is relative and is turned and scaled like the letters; without one it
    // names a place on the page and ignores the turn.
    const std::vector<DrawCase> cases = {
        {"up with count", {"U3"}, run(100, 97, 4, true), {100, 97}},
        {"count defaults to 1", {"R"}, {{100, 100}, {101, 100}}, {101, 100}},
        {"right then down", {"R2D2"}, join({run(100, 100, 3, false), run(102, 100, 3, true)}),
         {102, 102}},
        {"left", {"L4"}, run(96, 100, 5, false), {96, 100}},
        {"diagonals", {"E2"}, {{100, 100}, {101, 99}, {102, 98}}, {102, 98}},
        {"F G H", {"F1G1H1"}, {{100, 100}, {101, 101}, {100, 102}, {99, 101}}, {99, 101}},
        {"B moves without drawing", {"BR5U1"}, {{105, 100}, {105, 99}}, {105, 99}},
        {"doubled b", {"bbR5U1"}, {{105, 100}, {105, 99}}, {105, 99}},
        {"N returns to the start", {"NR3D1"}, join({run(100, 100, 4, false), {{100, 101}}}),
         {100, 101}},
        {"M absolute", {"M110,100"}, run(100, 100, 11, false), {110, 100}},
        {"M relative", {"M+0,-3"}, run(100, 97, 4, true), {100, 97}},
        {"M relative with minus x", {"M-3,0"}, run(97, 100, 4, false), {97, 100}},
        {"BM relative", {"BM+10,+10R1"}, {{110, 110}, {111, 110}}, {111, 110}},
        {"TA 90 turns right into up", {"TA90R3"}, run(100, 97, 4, true), {100, 97}},
        {"TA-90 turns right into down", {"TA-90R3"}, run(100, 100, 4, true), {100, 103}},
        {"TA 0 with a blank", {"TA 0R2"}, run(100, 100, 3, false), {102, 100}},
        {"turned relative M", {"TA90M+2,0"}, run(100, 98, 3, true), {100, 98}},
        {"absolute M is not turned", {"TA90M103,100"}, run(100, 100, 4, false), {103, 100}},
        {"TA 45 rounds the end point", {"TA45R4"}, {{100, 100}, {101, 99}, {102, 98}, {103, 97}},
         {103, 97}},
        {"TA 180 turns relative M", {"TA180M+2,0"}, run(98, 100, 3, false), {98, 100}},
        {"halves round away from zero", {"S2R1"}, {{100, 100}, {101, 100}}, {101, 100}},
        {"lower case and separators", {"b r 2 ; d2"}, run(102, 100, 3, true), {102, 102}},
        {"scale", {"S8R2"}, run(100, 100, 5, false), {104, 100}},
        {"A turns in quarters", {"A1R2"}, run(100, 98, 3, true), {100, 98}},
        {"continues from the last macro", {"BM50,50", "R2", "D1"},
         join({run(50, 50, 3, false), {{52, 51}}}), {52, 51}},
        {"turning lasts until TA0", {"TA90", "R2", "TA0R1"},
         join({run(100, 98, 3, true), {{101, 98}}}), {101, 98}},
    };
    for (const auto& c : cases) {
        // Turn and scale outlive a draw call, so each row needs its own display.
        Display d;
        d.setGraphicsPoint(100, 100);
        for (const auto& m : c.macros) d.draw(m);
        EXPECT_EQ(pixelsOf(d), c.pixels) << c.name;
        EXPECT_EQ(d.graphicsX(), c.end.first) << c.name;
        EXPECT_EQ(d.graphicsY(), c.end.second) << c.name;
    }
}

TEST(DisplayDraw, PenColourComesFromCAndTheLastStatement) {
    Display d;
    d.setGraphicsPoint(10, 10);
    d.draw("C4R2");
    // The starting pixel takes the new colour as well, since C comes before the move.
    EXPECT_EQ(pixelsOf(d, 4), run(10, 10, 3, false));
    EXPECT_EQ(d.drawColour(), 4);

    d.pset(20, 20, 3);  // the point and the pen follow PSET
    // No C is given, so the step to (21, 20) uses the 3 of the PSET before it.
    d.draw("R1");
    EXPECT_EQ(d.point(21, 20), 3);
    d.line(0, 30, 5, 30, 9);  // and LINE: the point is its end
    d.draw("D1");
    EXPECT_EQ(d.point(5, 31), 9);
    d.circle(300, 100, 10, 12);  // and CIRCLE: the point is its centre
    d.draw("R1");
    EXPECT_EQ(d.point(301, 100), 12);
    EXPECT_EQ(d.graphicsX(), 301);
    d.line(40, 40, 50, 45, 6, LineForm::Box);  // a box ends at its second corner
    EXPECT_EQ(d.graphicsX(), 50);
    EXPECT_EQ(d.graphicsY(), 45);
}

// Characters that are no command are passed over one by one, and the R1 among them still runs.
TEST(DisplayDraw, UnknownTextIsSkipped) {
    Display d;
    d.setGraphicsPoint(100, 100);
    d.draw("Q?!R1Z,=;");
    EXPECT_EQ(pixelsOf(d), (PixelSet{{100, 100}, {101, 100}}));
    // An empty macro and commands without their numbers move nothing; x stays where R1 left it.
    d.draw("");
    d.draw("M");
    d.draw("TA");
    EXPECT_EQ(d.graphicsX(), 101);
}

TEST(DisplayDraw, ArbitraryMacrosStayOnThePage) {
    // Macros of random commands and numbers, far moves included: the run must
    // stay inside the page memory (checked under the sanitizers) and end.
    const std::string alphabet = "UDLREFGHMBNCTASPXudlr0123456789999+-,; .=";
    // A fixed seed gives the same macros on every run, so a failure can be repeated.
    uint32_t seed = 7;
    // The multiplication wraps at 32 bits, which is defined for unsigned numbers. The low eight
    // bits of such a generator repeat after few steps, so they are shifted out before the
    // remainder is taken.
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    // One display serves all the macros, so turn, scale and a point far off the page carry over
    // and add up.
    Display d;
    for (int i = 0; i < 2000; ++i) {
        std::string macro;
        const uint32_t len = next(40);
        // Nine occurs four times in the alphabet, which makes long runs of digits and so far moves
        // more frequent.
        for (uint32_t k = 0; k < len; ++k) macro += alphabet[next(alphabet.size())];
        d.draw(macro);
        EXPECT_GE(d.drawColour(), 0);
        EXPECT_LE(d.drawColour(), 15);
    }
    // However far the moves add up, the point must stay a finite number, or later lines would have
    // no usable start.
    EXPECT_TRUE(std::isfinite(d.graphicsX()));
    EXPECT_TRUE(std::isfinite(d.graphicsY()));
}

// The limits start the wrong way round and beyond any page, so the first pixel replaces all four.
// An empty set leaves the minimum above the maximum.
struct Extent {
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
};

Extent extentOf(const PixelSet& s) {
    Extent e;
    for (auto [x, y] : s) {
        e.minX = std::min(e.minX, x);
        e.maxX = std::max(e.maxX, x);
        e.minY = std::min(e.minY, y);
        e.maxY = std::max(e.maxY, y);
    }
    return e;
}

// The radius applies to the longer axis. Aspect 0.75 gives 40 x 0.75 = 30 rows, aspect 2 gives 40
// / 2 = 20 columns, and 0 takes the mode's own ratio: 40 x 0.7292 = 29.17, so 29.
TEST(DisplayCircle, AspectShrinksTheVerticalBelowOneAndTheHorizontalAbove) {
    struct Case {
        double aspect;
        int rx, ry;
    };
    for (const Case c : {Case{0.75, 40, 30}, Case{2, 20, 40}, Case{1, 40, 40},
                         Case{0, 40, 29}}) {  // 0: the mode's 0.7292
        Display d;
        d.circle(320, 175, 40, 15, Display::noAngle, Display::noAngle, c.aspect);
        const Extent e = extentOf(pixelsOf(d));
        EXPECT_EQ(e.minX, 320 - c.rx) << c.aspect;
        EXPECT_EQ(e.maxX, 320 + c.rx) << c.aspect;
        EXPECT_EQ(e.minY, 175 - c.ry) << c.aspect;
        EXPECT_EQ(e.maxY, 175 + c.ry) << c.aspect;
        // Closed: a fill from the centre stays inside.
        d.paint(320, 175, 15);
        // A gap in the outline would let the fill run out to the pixel beside the circle and on to
        // the corner. The third check shows that the fill did reach the inside near the right
        // edge.
        EXPECT_EQ(d.point(320 - c.rx - 1, 175), 0);
        EXPECT_EQ(d.point(0, 0), 0);
        EXPECT_EQ(d.point(320 + c.rx - 2, 175), 15);
    }
    // Mode 8 has a ratio of its own, so the same call without an aspect gives a flatter circle
    // than the mode used above.
    Display m8;
    ASSERT_EQ(m8.setMode(8), 0);
    m8.circle(320, 100, 48, 15);
    const Extent e = extentOf(pixelsOf(m8));
    EXPECT_EQ(e.maxY - 100, 20);  // 48 x 0.4167
}

// Angle 0 points right and pi / 2 points up, where y is smaller. With radius 40 about (320, 175)
// those ends are (360, 175) and (320, 135), and 3 pi / 2 is (320, 215).
TEST(DisplayCircle, ArcsRunCounterClockwiseWithYUp) {
    const double pi = std::numbers::pi;
    {
        Display d;  // the upper right quarter
        d.circle(320, 175, 40, 15, 0, pi / 2, 1);
        const PixelSet s = pixelsOf(d);
        // The loop below would pass without a single pixel, so an empty arc has to fail here.
        ASSERT_FALSE(s.empty());
        for (auto [x, y] : s) {
            EXPECT_GE(x, 320);
            EXPECT_LE(y, 175);
        }
        EXPECT_TRUE(s.count({360, 175}));
        EXPECT_TRUE(s.count({320, 135}));
    }
    {
        Display d;  // start above end wraps through 0: the right half
        d.circle(320, 175, 40, 15, 3 * pi / 2, pi / 2, 1);
        const PixelSet s = pixelsOf(d);
        for (auto [x, y] : s) EXPECT_GE(x, 320);
        EXPECT_TRUE(s.count({320, 215}));
        EXPECT_TRUE(s.count({320, 135}));
        EXPECT_TRUE(s.count({360, 175}));
    }
    {
        Display d;  // negative angles add the radius lines: a pie slice
        // The angles used are the absolute values, here the upper left quarter; the sign only asks
        // for the line to the centre. The pixels checked lie halfway along the two radii, 20 from
        // the centre, and the centre itself is set where they meet.
        d.circle(320, 175, 40, 15, -pi / 2, -pi, 1);
        const PixelSet s = pixelsOf(d);
        EXPECT_TRUE(s.count({320, 155}));  // on the line to the top
        EXPECT_TRUE(s.count({300, 175}));  // on the line to the left
        EXPECT_TRUE(s.count({320, 175}));
        EXPECT_FALSE(s.count({360, 175}));
        EXPECT_FALSE(s.count({340, 175}));
        EXPECT_FALSE(s.count({320, 195}));
    }
}

TEST(DisplayCircle, HugeAndFarCirclesAreClippedWithoutHanging) {
    Display d;
    // A ring of radius 30000 whose top passes through (320, 175).
    d.circle(320, 175 + 30000, 30000, 12, Display::noAngle, Display::noAngle, 1);
    // The pixels above and below stay 0, so even at this radius the ring is one pixel thick at its
    // top.
    EXPECT_EQ(d.point(320, 175), 12);
    EXPECT_EQ(d.point(320, 174), 0);
    EXPECT_EQ(d.point(320, 176), 0);
    Display e;
    // A circle off the page, one too large to show and ones without a finite centre or radius set
    // no pixel, and each call must return. Stepping along a radius of 1e300 would not end.
    e.circle(20000, -20000, 100, 12);
    e.circle(320, 175, 1e300, 12);
    e.circle(std::numeric_limits<double>::quiet_NaN(), 175, 10, 12);
    e.circle(320, 175, std::numeric_limits<double>::infinity(), 12);
    EXPECT_EQ(pixelsOf(e).size(), 0u);
    // Radius 0 is valid and sets the centre alone.
    e.circle(320, 175, 0, 12);
    EXPECT_EQ(pixelsOf(e), (PixelSet{{320, 175}}));
}

// The box from (100, 100) to (200, 150) encloses 99 x 49 pixels, and all of them must be filled,
// the one set beforehand included. That pixel is also where the fill starts, so a fill that
// stopped at its own colour would do nothing.
TEST(DisplayPaint, StopsAtTheBorderColour) {
    Display d;
    d.line(100, 100, 200, 150, 15, LineForm::Box);
    d.pset(150, 125, 4);  // a pixel of the fill colour inside is no border
    d.line(0, 0, 50, 50, 3);
    d.paint(150, 125, 4, 15);
    EXPECT_EQ(pixelsOf(d, 4).size(), 99u * 49u);
    EXPECT_EQ(d.point(101, 101), 4);
    EXPECT_EQ(d.point(199, 149), 4);
    EXPECT_EQ(d.point(100, 100), 15);
    EXPECT_EQ(d.point(99, 99), 0);
    // The line outside the box keeps its colour, since the fill does not cross the border.
    EXPECT_EQ(d.point(25, 25), 3);
}

TEST(DisplayPaint, FillsUpToPixelsOfTheFillColourByDefault) {
    Display d;
    d.circle(320, 175, 30, 2, Display::noAngle, Display::noAngle, 1);
    d.line(300, 175, 340, 175, 7);  // an inner line in another colour is filled over
    // Without a border colour the fill's own colour is the border. The circle is drawn in 2 and
    // holds the fill; the line in 7 does not, so the fill starting above it also reaches (320,
    // 180) below.
    d.paint(320, 170, 2);
    EXPECT_EQ(d.point(320, 175), 2);
    EXPECT_EQ(d.point(320, 180), 2);
    // The circle's top is at 175 - 30 = 145, so this is the first pixel outside it.
    EXPECT_EQ(d.point(320, 144), 0);
    EXPECT_EQ(d.point(0, 0), 0);
    EXPECT_TRUE(pixelsOf(d, 7).count({300, 175}) == 0);
}

TEST(DisplayPaint, OffScreenOrOnBorderDoesNothing) {
    Display d;
    d.line(10, 10, 20, 20, 5, LineForm::Box);
    // The version is read after the box is drawn. Paints that change nothing must leave it alone,
    // so it can tell whether the page has changed.
    const uint64_t v = d.pageVersion(0);
    d.paint(10, 10, 3, 5);  // on the border
    d.paint(-1, 15, 3, 5);
    // Rows run from 0 to 349, so 350 is the first one off the page.
    d.paint(15, 350, 3, 5);
    d.paint(std::numeric_limits<double>::quiet_NaN(), 15, 3, 5);
    EXPECT_EQ(pixelsOf(d, 3).size(), 0u);
    EXPECT_EQ(d.pageVersion(0), v);
    d.paint(0, 0, 6, 5);  // the whole screen outside the box
    // The box with its inside covers 11 x 11 = 121 pixels, and everything else is filled.
    EXPECT_EQ(pixelsOf(d, 6).size(), 640u * 350u - 121u);
}

TEST(DisplayLine, StyleMaskMostSignificantBitFirstAndCarriedOn) {
    Display d;
    d.line(0, 10, 639, 10, 2);  // 0 bits leave these pixels
    d.line(0, 10, 31, 10, 15, LineForm::Line, 0x00FF);
    // The 16 bits repeat along the line: eight 0 bits, then eight 1 bits. Pixels 0 to 7 and 16 to
    // 23 keep the 2 beneath, while 8 to 15 and 24 to 31 become 15.
    for (int x = 0; x < 32; ++x) EXPECT_EQ(d.point(x, 10), (x / 8) % 2 ? 15 : 2) << x;

    Display e;
    // The second line goes on at bit 4 of the mask. Its first four pixels meet 0 bits and x = 8 to
    // 11 meet 1 bits. Had the mask started over, all eight pixels would have met 0 bits and
    // nothing would show.
    e.line(0, 20, 3, 20, 15, LineForm::Line, 0x00FF);   // bits 0-3
    e.line(4, 20, 11, 20, 15, LineForm::Line, 0x00FF);  // bits 4-11
    EXPECT_EQ(pixelsOf(e), run(8, 20, 4, false));

    Display f;
    // A mask of 0 is a real mask with no pixel on, for lines and boxes alike; it does not stand
    // for a solid line.
    f.line(0, 0, 100, 100, 15, LineForm::Line, 0);
    f.line(0, 0, 100, 0, 15, LineForm::Box, 0);
    EXPECT_TRUE(pixelsOf(f).empty());
}

TEST(DisplayLine, BoxForms) {
    Display d;
    d.line(10, 10, 13, 12, 5, LineForm::Box);
    // The box is four by three pixels, and the two in the middle of row 11 stay empty.
    EXPECT_EQ(pixelsOf(d), join({run(10, 10, 4, false), run(10, 12, 4, false),
                                 run(10, 10, 3, true), run(13, 10, 3, true)}));
    Display e;
    // The corners come in reverse order and still give the same 4 x 3 = 12 pixels, now filled.
    e.line(13, 12, 10, 10, 5, LineForm::BoxFill);
    EXPECT_EQ(pixelsOf(e).size(), 12u);
    // Corners off the page on both sides are cut to it, which leaves exactly the whole page.
    e.line(-100, -100, 1000, 1000, 1, LineForm::BoxFill);
    EXPECT_EQ(pixelsOf(e, 1).size(), 640u * 350u);
}

TEST(DisplayLine, FarPointsClipCleanly) {
    Display d;
    d.line(0, 0, 20000, 20000, 15);  // the diagonal
    PixelSet diag;
    // The diagonal leaves through the bottom, so it has 350 pixels although the page is 640 wide.
    for (int i = 0; i < 350; ++i) diag.insert({i, i});
    EXPECT_EQ(pixelsOf(d), diag);

    Display e;
    e.line(-20000, 175, 20000, 175, 15);
    e.line(320, -20000, 320, 20000, 15);
    EXPECT_EQ(pixelsOf(e), join({run(0, 175, 640, false), run(320, 0, 350, true)}));

    // The part that shows is the same line as drawn between on-page points.
    Display g, h;
    // Both lines pass through (0, 0) and fall one row in two columns, as 698 / 2 = 349. Clipping
    // must keep the pixel choices of the whole line; starting over from a rounded edge point could
    // shift single steps.
    g.line(-20000, -10000, 20000, 10000, 15);
    h.line(0, 0, 698, 349, 15);
    EXPECT_EQ(pixelsOf(g), pixelsOf(h));

    Display f;  // beyond 16 bits, infinities and NaN
    f.line(0, 5, 1e9, 5, 15);
    f.line(0, 7, std::numeric_limits<double>::infinity(), 7, 15);
    f.line(std::numeric_limits<double>::quiet_NaN(), 0, 10, 10, 15);
    f.line(20000, 20000, 30000, -20000, 15);  // wholly off the page
    f.line(-1e300, -1e300, -1e299, 1e300, 15);
    f.pset(std::numeric_limits<double>::quiet_NaN(), 5, 15);
    f.pset(-1e20, 5, 15);
    // Only the two rows with a far right end remain, each cut to the 640 columns. NaN, points off
    // the page and lines wholly outside leave nothing.
    EXPECT_EQ(pixelsOf(f), join({run(0, 5, 640, false), run(0, 7, 640, false)}));
    // Reading off the page gives -1, which differs from the 0 of an unset pixel; (639, 349) is the
    // last pixel on the page.
    EXPECT_EQ(f.point(-1e20, 0), -1);
    EXPECT_EQ(f.point(639, 349), 0);
    EXPECT_EQ(f.point(640, 0), -1);
}

TEST(DisplayLine, CoordinatesRoundHalfToEven) {
    Display d;
    // 2.5 goes down to 2 and 3.5 up to 4, the even neighbour each time. Lengths in DRAW round
    // differently: there a half goes away from zero.
    d.pset(2.5, 3.5, 15);
    EXPECT_EQ(d.point(2, 4), 15);
    d.pset(-0.5, 0.49, 14);
    EXPECT_EQ(d.point(0, 0), 14);
    // -0.5 rounds to 0, which is on the page, and the graphics point keeps the rounded value
    // rather than the one passed in.
    EXPECT_EQ(d.graphicsX(), 0);
}

TEST(DisplayPut, XorTwiceRestoresAndClips) {
    Display d;
    d.circle(100, 100, 30, 11);
    d.paint(100, 100, 3, 11);
    d.line(0, 0, 639, 349, 9);
    d.line(600, 300, 639, 349, 14, LineForm::BoxFill);
    // A copy of the whole page, so that a stray change anywhere shows up, not just one under the
    // block.
    const std::vector<uint8_t> before(d.pagePixels(0), d.pagePixels(0) + 640 * 350);
    const PixelBlock block = d.get(70, 70, 130, 130);
    // Both corners belong to the block: 130 - 70 + 1 = 61.
    EXPECT_EQ(block.width, 61);
    EXPECT_EQ(block.height, 61);
    // The first place runs off the right and the bottom, the second off the left and the top, the
    // third lies wholly on the page. XOR with the same value twice gives the old one back,
    // provided that both passes clip alike.
    for (auto [x, y] : {Pixel{620, 330}, Pixel{-30, -30}, Pixel{300, 150}}) {
        d.putXor(x, y, block);
        d.putXor(x, y, block);
        EXPECT_EQ(std::vector<uint8_t>(d.pagePixels(0), d.pagePixels(0) + 640 * 350), before);
    }
    // Once: the block combines with what is there.
    d.putXor(300, 150, block);
    // (330, 180) is 30 right and 30 down in the block, which is the circle's centre at (100, 100),
    // filled with 3.
    EXPECT_EQ(d.point(330, 180), 3 ^ before[180 * 640 + 330]);
    // A block reaching off the page reads 0 there.
    const PixelBlock edge = d.get(630, 340, 649, 359);
    // The block is 20 x 20, so the last index is (649, 359), beyond the page, and index 0 is (630,
    // 340), inside the box filled with 14.
    EXPECT_EQ(edge.pixels[19 * 20 + 19], 0);
    EXPECT_EQ(edge.pixels[0], 14);
}

// A macro drawn again (from its kept lines) puts the pixels, the graphics
// point and the pen colour a fresh display gives it, also where it runs off
// the page, after a turn, a scale, a return prefix and an absolute move.
TEST(DisplayDraw, DrawnAgainAsAFreshDisplayDrawsIt) {
    // Those macros that change the turn or the scale set it back at their end, so the second run
    // starts under the same conditions as the first.
    const char* macros[] = {"c12bd8h10e10f10g10", "u5nr7l3c9f4br2g6", "s8r3d2s4e3", "TA90u5r3TA0",
                            "TA45u5r3TA0", "bm+3,-4r2m20,30l4", "r40c10d40", "c1bd5l7u10r14d10l7bu5p1,1"};
    // The points near two opposite corners make the macros run off different edges. The last has
    // halves in both coordinates, which PSET rounds to (100, 40).
    const std::pair<double, double> starts[] = {{320, 175}, {3, 3}, {636, 347}, {100.5, 40.5}};
    for (const char* macro : macros)
        for (auto [x, y] : starts) {
            Display fresh;
            fresh.setMode(9);
            fresh.pset(x, y, 14);
            fresh.draw(macro);
            Display again;
            again.setMode(9);
            // The first run starts somewhere else and in full view, so lines kept from it must not
            // carry its position or any clipping into the second run.
            again.pset(200, 100, 14);
            again.draw(macro);
            // The turn is set to 0 and the page cleared, and PSET then gives the same point and
            // pen as on the fresh display. After that, only what is kept of the macro could make a
            // difference.
            again.draw("TA0");
            again.clear();
            again.pset(x, y, 14);
            again.draw(macro);
            const size_t n = 640 * 350;
            EXPECT_TRUE(std::equal(fresh.pagePixels(0), fresh.pagePixels(0) + n, again.pagePixels(0)))
                << macro << " from " << x << "," << y;
            // Equal pixels are not enough: the next statement goes on from the point and the pen,
            // so these must agree as well.
            EXPECT_EQ(fresh.graphicsX(), again.graphicsX()) << macro;
            EXPECT_EQ(fresh.graphicsY(), again.graphicsY()) << macro;
            EXPECT_EQ(fresh.drawColour(), again.drawColour()) << macro;
        }
}

}  // namespace
}  // namespace zelt
