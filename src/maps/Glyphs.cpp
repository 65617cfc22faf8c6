// The glyph table of both symbol tables. Each entry lists the drawing steps of
// one code, relative to the anchor pixel; "Both" marks a code whose alternate
// glyph is its primary one. Codes missing here draw only their anchor pixel.
// The overlay step writes the overlay character of the symbol (its table
// character, the numbered circles' and boxes' own character, or "G" for the
// primary "&").
#include "maps/Glyphs.h"

#include <cstring>
#include <initializer_list>

namespace zelt {

namespace {

// Holds the symbol pictures as a table built at compile time and finds the picture of a code.
// Small builder functions each return one GlyphStep, a row of kEntries strings them together, and
// the Entry constructor copies them into a fixed-size Glyph. makeIndex then turns the rows into
// two arrays from code to row number, which findGlyph reads. Nothing is drawn here and nothing
// changes at run time. The table marks are bits, Both being Primary plus Alternate (1 + 2 = 3), so
// that one row can be tested for either table with a bitwise and.
enum Tables : uint8_t { Primary = 1, Alternate = 2, Both = 3 };

// One row of the table. A code with different pictures in the two tables has two rows, as "#"
// does; a code with the same picture in both needs a single row marked Both.
struct Entry {
    char code;
    Tables tables;
    Glyph glyph;

    // The initializer list lets rows differ in length while the Glyph inside keeps a fixed array.
    // Being constexpr, the constructor lets the whole table be a constant with no work at program
    // start.
    constexpr Entry(char c, Tables t, std::initializer_list<GlyphStep> steps) : code(c), tables(t) {
        // count is the next free slot during the copy and the number of steps afterwards: the four
        // steps of the alternate quotation mark fill slots 0 to 3 and leave count at 4. There is
        // room for kMaxGlyphSteps, 8, and the longest row, the alternate "w", has 7. A ninth step
        // would index past the array, which a constant expression does not allow, so the table
        // would not compile until the limit is raised.
        for (const GlyphStep& s : steps) glyph.steps[static_cast<std::size_t>(glyph.count++)] = s;
    }
};

// Step builders.
constexpr GlyphStep M(const char* macro) {
    // The kind is not set because a new GlyphStep is already a Macro; changing that default in the
    // header would change these steps too.
    GlyphStep s;
    // Stores the pointer, not a copy of the text, so the argument must outlive the table. The
    // string literals of the rows do. Accent words such as {white} stay in the text unexpanded.
    s.text = macro;
    return s;
}
// Without offsets the circle is centred on the anchor. The aspect stays 0, the display's default
// ratio; a row that needs another one chains withAspect or roundAspect, which return a changed
// copy of the step.
constexpr GlyphStep ring(double r, double dx = 0, double dy = 0) {
    GlyphStep s;
    s.kind = GlyphKind::Ring;
    s.r = r;
    s.dx = dx;
    s.dy = dy;
    return s;
}
// Starts from a ring because an arc needs the same radius and centre. The angles are kept exactly
// as given, neither sorted nor brought into a range, so a start greater than the end, as in arc(5,
// 3.1, 0), reaches the drawing code unchanged.
constexpr GlyphStep arc(double r, double from, double to, double dx = 0, double dy = 0) {
    GlyphStep s = ring(r, dx, dy);
    // Must follow the call of ring, which has marked the step as a Ring; without this the angles
    // would be stored in a step that still calls for a whole circle.
    s.kind = GlyphKind::Arc;
    s.start = from;
    s.end = to;
    return s;
}
// The offset is the point where the flood starts, so it has to lie inside an outline that earlier
// steps have drawn; a fill placed before its outline would have nothing to stop it. By default it
// paints in the symbol colour up to pixels of that same colour. In the primary "+", fill(0,
// 1).in(4).edgeOwn() starts one pixel below the anchor and paints colour 4 up to the symbol
// colour.
constexpr GlyphStep fill(double dx = 0, double dy = 0) {
    GlyphStep s;
    s.kind = GlyphKind::Fill;
    s.dx = dx;
    s.dy = dy;
    return s;
}
// The corners are offsets from the anchor, not a position and a size: filledBox(-9, -1, 9, 1)
// reaches 9 pixels to either side and 1 above and below. The first corner shares dx and dy with
// the other kinds, and the second has fields of its own.
constexpr GlyphStep filledBox(double x1, double y1, double x2, double y2) {
    GlyphStep s;
    s.kind = GlyphKind::FilledBox;
    s.dx = x1;
    s.dy = y1;
    s.dx2 = x2;
    s.dy2 = y2;
    return s;
}
// Unlike ring and fill, both offsets must be given, so a dot on the anchor itself is written
// dot(0, 0), as at the start of the primary "#".
constexpr GlyphStep dot(double dx, double dy) {
    GlyphStep s;
    s.kind = GlyphKind::Dot;
    s.dx = dx;
    s.dy = dy;
    return s;
}
// For kinds that are described by their name alone. The remaining fields keep their defaults, and
// the builders below rest on this one.
constexpr GlyphStep only(GlyphKind kind) {
    GlyphStep s;
    s.kind = kind;
    return s;
}
// In the rows that have it this is the last step, after the fill: a character written earlier
// would lie in the path of the flood. The step does not hold the character, so the numbered
// circles can share the same three steps.
constexpr GlyphStep overlay() { return only(GlyphKind::Overlay); }
// The line number is fixed in the row, 34 for "." and 21 for "]", whereas an overlay step depends
// on the symbol being drawn.
constexpr GlyphStep font(int line) {
    GlyphStep s = only(GlyphKind::Font);
    s.font = line;
    return s;
}
// The step carries no size or position, so the box cannot be changed from the table row.
constexpr GlyphStep rangeBoxG() { return only(GlyphKind::RangeBoxG); }
// A kind separate from the box of "G", because the step has no other field that would tell the two
// apart. Its row is marked Both, so either table leads to it.
constexpr GlyphStep rangeBoxQ() { return only(GlyphKind::RangeBoxQ); }
// Stands alone in the alternate row of "d"; the primary "d" is an ordinary macro picture.
constexpr GlyphStep rangeRing() { return only(GlyphKind::RangeRing); }
// The condition on the range is not tested here or in findGlyph, which returns this step at any
// range.
constexpr GlyphStep textFrame() { return only(GlyphKind::TextFrame); }
// Its code "l" has an alternate row and no primary one, so findGlyph('l', false) returns nullptr.
constexpr GlyphStep areaObject() { return only(GlyphKind::AreaObject); }

// clang-format off
constexpr Entry kEntries[] = {
    {'!', Both, {M("c12bd8h10e10f10g10"), M("{own}bu4lher2fglbu4m-2,-6e2f2m-2,6u6fd2")}},
    {'"', Alternate, {ring(3, -6, 0), fill(-4, 0), ring(3, 6, 0), fill(4, 0)}},
    {'#', Primary, {dot(0, 0).in(10), M("dg3lu3h3r3e3rf3r3g3d3lh4"), fill(0, -1).edgeAt(10)}},
    {'#', Alternate, {M("d2rg4lu4h4r4e4rf4r4g4d4lh5"), fill(0, -1), overlay()}},
    {'$', Primary, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}g2hg2fr4e5u2h2g2fg2")}},
    {'$', Alternate, {M("c2bd5l7u10r14d10l7bu5"), fill().in(2), M("{white}d5u10br3bd2hl4g2f2r4f2g2l4h")}},
    {'%', Both, {M("e5bd5h5bl7d5r3eu3hl3h2d8r16u8l16")}},
    {'&', Primary, {M("bl6E7F7G7H7br8"), fill(0, -1), overlay()}},
    {'&', Alternate, {M("bl6E7F7G7H7br8"), fill(0, -1), overlay()}},
    {'\'', Primary, {M("{turned}bgd5l2dr6ul2u5r6uh2l4u3hgd3l4g2dr6"), fill(0, -1)}},
    {'\'', Alternate, {M("e5u2e2f3g6l4h5l2d2f4r12l18r8u4c15e2h3e4h3")}},
    {'*', Both, {M("bl2l8r4u3d6u3e2g4e2h2f4h2br4r8l4u3d6u3e2g4e2h2f4h2")}},
    {'+', Primary, {M("{own}bg2l4u3r4u3r4d3r4d3l4d3l4u3"), fill(0, 1).in(4).edgeOwn()}},
    {'+', Alternate, {M("be2d3l6u4g2e5f5h2"), fill(0, -1), M("u8lu4d4ld7c0d3ru3rd3")}},
    {',', Both, {M("d1l5d2r8u6l3d6"), fill()}},
    {'-', Primary, {M("be2d3l6u4g2e5f5h2"), M("u7d2ngf"), fill(0, -1)}},
    {'-', Alternate, {M("be2d3l6u4g2e5f5h2"), M("u7d2ngf"), fill(0, -1), M("{yellow}e2u6r6ud11u10l16ud11")}},
    {'.', Both, {font(34)}},
    {'/', Both, {ring(3), fill(0, -1)}},
    {'0', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'0', Alternate, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'1', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'2', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'3', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'4', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'5', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'6', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'7', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'8', Primary, {ring(5).roundAspect(), fill(0, -1), overlay()}},
    {'9', Primary, {M("d3l4u7r9d7l4"), fill(0, -1), overlay()}},
    {'9', Alternate, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}ld2ru2l2d2bg2u6r6l6e2r2f2d6l6r6e3h2e2")}},
    {':', Primary, {M("c12l9u3r7u8r4d8r7d3l9"), fill(0, -1).edgeAt(12), M("c4dl3u5r6d5l6"), fill(0, -2).in(4), M("{yellow}g2l5h3u3e3uf3d4gh2u2e5u3e2f2d6f2d2g2lh2u3e6f2d2fd4g3u6")}},
    {':', Alternate, {M("r4l8m+4,7m+4,-7bu3l8e4f4")}},
    {';', Primary, {M("l4u2e5f5d2l5"), fill(-1, -1), M("r2dc0u6d2f4")}},
    {';', Alternate, {M("e2l2r5l2f2bl8u11m-4,7r8m-4,-7")}},
    {'<', Primary, {M("bl2uh2l2g2d2f2r2e2ubr4ue2r2f2d2g2l2h2uru6l2r2d2l9h1r2fg3r5e3g2l2"), M("u6herfgd7u7f4")}},
    {'<', Alternate, {M("c12bm+3,+7m-7,-16r8g5"), fill(0, -6).edgeAt(12)}},
    {'=', Both, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-3u3l2r6d3r6u3r2d3")}},
    {'>', Primary, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-12,-3e2r3d3u3r3f3")}},
    {'>', Alternate, {M("{turned}bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4"), fill(0, -1), overlay()}},
    {'?', Both, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}bd4lr2bu2e3uh3l2g3re2r2f2dg3")}},
    {'@', Both, {arc(14, 0, 2.1, 5, 3), arc(14, 4.2, 6.2, -4, 2), arc(14, 2.1, 4.2, 2, -4), ring(3), fill(0, -1)}},
    {'A', Primary, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}bdl5u3r4u3r3d3r4d3l4d3l3u3")}},
    {'A', Alternate, {M("d3l4u7r9d7l4"), fill(0, -1), overlay()}},
    {'B', Primary, {M("d3l4u7r9d7l4"), fill(0, -1), overlay()}},
    {'B', Alternate, {M("d6u12f3l6e3d6l9r17h3d6e3")}},
    {'C', Primary, {M("c2ur7l14dr14dl14h2uerf2r10e2rfdg2")}},
    {'C', Alternate, {ring(3).in(12), ring(6).in(12), fill(0, 3).in(12), M("bg2c15l4h2u2euhu2e2r3fr3er3f2d2gdfd2g2l2hl3")}},
    {'D', Primary, {M("d3l4u7r9d7l4"), fill(0, -1), overlay()}},
    {'D', Alternate, {ring(3, -6, 0), fill(-4, 0), ring(3, 6, 0), fill(4, 0), M("r5d4g2l2bl12r2e2u4")}},
    {'E', Primary, {M("d3l4u7r9d7l4"), fill(0, -1), overlay()}},
    {'E', Alternate, {M("bd6bl6u10erf2re2rf2re2rf")}},
    {'F', Primary, {M("d3l4u7r9d7l4"), fill(0, -1), overlay()}},
    {'F', Alternate, {ring(3, -6, 0), fill(-4, 0), ring(3, 6, 0), fill(4, 0), arc(6, 0, 3.2, -6, 0), arc(6, 3.2, 0, 6, 0)}},
    {'G', Primary, {rangeBoxG()}},
    {'G', Alternate, {M("bu6nu3ne2nr4nf2nd3ng2nl4nh2bd14m-6,-10r12m-6,10")}},
    {'H', Primary, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}dl5d2u6d4r10u2d4u2l8u1rbrr4")}},
    {'H', Alternate, {M("br6bu3m-12,+6l4h2u2e2r4m+12,+6r4e2u2h2l4")}},
    {'I', Primary, {M("d3l4u7r9d7l4"), fill(0, -1), overlay()}},
    {'I', Alternate, {ring(3, 0, -6), fill(0, -6), M("bd14m-6,-10r12m-6,10")}},
    {'J', Primary, {M("d3l4u7r9d7l4"), fill(0, -1), overlay()}},
    {'J', Alternate, {M("ne6f7u3g3r3")}},
    {'K', Both, {M("lu4l4d4l2u5m+7,-3m+7,3d5l2u4l4d4l"), M("l11u5r22d5l11r7u13f3dh3")}},
    {'L', Both, {M("bl3m+2,-7u2r2d2l2r2m+2,7c10l7r8lbu8"), M("{yellow}f2bu6g2bl6h2bd6e2")}},
    {'M', Both, {M("{red}u5h2lbd3bl2c10r2f2re2r2fl11"), M("{yellow}dr11dl11{red}fr9gl7c11dr7gl5r2c0r")}},
    {'N', Primary, {M("u3r2l4bu2u3rf3u3bd10l3gfr2fdgl2bd3bl2m-6,-11m+6,-10er4fm+6,10m-6,10gl4")}},
    {'N', Alternate, {M("l3m+2,-7m+4,+1m-2,7br11"), M("c11g2h2g2h4g2h2g2h2g2h2bd6br4e2f2e2f2")}},
    {'O', Both, {ring(6, 0, -6), filledBox(-2, 0, 2, 2), fill(0, -8), ring(5, 0, -6).withAspect(2).in(0)}},
    {'P', Primary, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-12,-3e2r3d3u3r3f3"), M("c9l12dr12dl12")}},
    {'P', Alternate, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-12,-3e2r3d3u3r3f3"), M("{white}bg4bl4u8r5fdg2l4")}},
    {'Q', Both, {ring(6), ring(9.6), ring(15.36), ring(24.576)}},
    {'R', Primary, {M("l2g2lh2r12f2re2"), filledBox(-9, -1, 9, 1), M("l18u5r3d3u3r3d3u3r3d3u3r3d3u3r3f3"), filledBox(-3, -3, 3, -1), filledBox(0, -3, 1, 0).in(0)}},
    {'R', Alternate, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}u3d6bl3u3ludr2udld3br6u3hefg")}},
    {'S', Primary, {M("{turned}bd10d2l3u2l4hu3e5d8u11e2bd3ubu2r2bd3ubu2f2d11u8f5d3gl4d2l3u4")}},
    {'S', Alternate, {M("lg2e2l3g4e4u6r8d6l4r4f4h4e3f3h3u5g3e3l8g3e3r2du5"), fill(0, -1)}},
    {'T', Primary, {M("bl6d6u12l2r14g5f5g4u3f3l3")}},
    {'T', Alternate, {M("bg7bl15e4br8g4br8e4br8g4"), arc(6, 0, 2.7, 3, -5), arc(4, 0.4, 3.4, -4, -4), dot(5, 0), M("c15bl3u2g6m+5,-11f2m+6,-11m+4,3m-11,13"), fill(1, -3).edgeAt(15)}},
    {'U', Primary, {M("l2g2lh2r12f2re2"), filledBox(-9, -1, 9, 1), M("l18u5r3d3u3r3d3u3r3d3u3r3d3u3r3f3")}},
    {'U', Alternate, {M("{yellow}bl11bu7h5br15u5d6br11bd3e5"), ring(11).inCurrent(), M("{yellow}bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7"), arc(11, 3.1, 0).inCurrent()}},
    {'V', Primary, {M("bg3c4u6rd6rc14u6rd6rc11u6rd6rc13u6rd6rc9u6rd6"), M("bf2c15r3l17u10r17d10bh2bu2ubu2u")}},
    {'V', Alternate, {M("bd3l4d3r8u3l8h5e4f2ng4r6e2f4g2nh4g3")}},
    {'W', Primary, {ring(3), fill(0, -1), ring(6)}},
    {'W', Alternate, {ring(6), fill(0, -1), overlay()}},
    {'X', Primary, {M("g2e2m-9,-2g2e2h2f2m+9,-2u2l8r16l7d2r4f2g2l4u5d5r4f2")}},
    {'X', Alternate, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}bg4u8r5fdg2l4r4f5h3g2e4")}},
    {'Y', Both, {M("l6d2r13e2l8"), M("r2u11g8r8u6f8"), fill(0, 1)}},
    {'Z', Both, {M("{red}l5ur4ul4ur6c10r4dl4dr4dl4d2c9r4dl4dr4dl6"), M("{yellow}l4ur4ul4ur4ec8l6u5r12d10l12u6")}},
    {'[', Primary, {M("l2g2re2r2m-2,+4g2h2grf2e3f3g2fue2h3m+2,-3f2e2ug2h2euhlgdf")}},
    {'[', Alternate, {M("bl6u4d4e3f3u6d6br2r4l4u5m+4,-2be2d11l16u7m+16,-5")}},
    {'\\', Both, {M("bd3l8e9f9l11"), fill(0, -1), M("c0bll2gdfr3u6br5bd3l3d4u2r3")}},
    {']', Both, {M("bd3l4u6r8d6l4bu3"), font(21)}},
    {'^', Primary, {M("{turned}bg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4"), fill(0, -1)}},
    {'^', Alternate, {M("{turned}bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6"), fill(0, -1), overlay()}},
    {'_', Both, {ring(5), fill(0, -1)}},
    {'`', Primary, {M("bf2l5e3r4f3l4bu4eh2u4d3f5r4l4u4l5f3g2"), fill(0, 1)}},
    {'`', Alternate, {arc(5, 0, 3.1, 2, -2), arc(6, 0, 2.5, 10, 0), arc(4, 0, 3.3, -7, 0), M("br8l4r19bd2bl28r19"), M("bg7bl15e4br8g4br8e4br8g4")}},
    {'a', Both, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-2u3rd3u3r4d3u3r4d3u3r2f3"), M("c12bll11dr11")}},
    {'b', Primary, {M("bl2uh2l2g2d2f2r2e2ubr4ue2r2f2d2g2l2h2uru6l2r2d2l9h1r2fg3r5e3g2l2")}},
    {'b', Alternate, {M("d8u16f3l6e3d7br3h2l3g2df2r3f2dg2l3h2")}},
    {'d', Primary, {M("lu4l4d4l2u5m+7,-3m+7,3d5l2u4l4d4l")}},
    {'d', Alternate, {rangeRing()}},
    {'e', Primary, {M("l5f3g1e1h3g5e5u2h2f2r10e5f3g2h2g9e5f3g1e1h3l4"), M("u6herfgd7u7f4")}},
    {'e', Alternate, {M("bd2l3e4f4l4bl12l3e4f4l4br20e4f4l8"), M("bg7bl15e4br8g4br8e4br8g4")}},
    {'f', Primary, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2r2u4r2f2d2l4u4bl2l14"), ring(1, 11, 3), M("c12bm-4,-6l3dr3dl3dr3l14dr14dl14")}},
    {'f', Alternate, {M("bl6u3r3l3u3r4br2r4l4d6r4"), ring(5, 11, -5), ring(9, 14, -10), ring(14, 17, -16)}},
    {'g', Primary, {M("{turned}bu5g9r4e5f5r4h9c10d9h3e3f3g3uh2e2f2g2TA0")}},
    {'g', Alternate, {M("c12bm+3,+7m-7,-16r8g5"), fill(0, -6).edgeAt(12), M("c12d2r6g5"), fill(2, -1).edgeAt(12)}},
    {'h', Primary, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}bl2d3lu6rd3r4u3rd6lu3l4")}},
    {'h', Alternate, {M("u5r10d3l6bl4l6u3r6d5l6u7r16d7l6u5")}},
    {'i', Both, {ring(15).withAspect(0.3), M("r4m+3,-4u10f5m-2,-4m+5,+3m-6,-2m+5,-2m-5,+2e3m-5,+3g7"), M("m+3,-6m-4,1m+5,-2h4m+6,+2d11g2lh6g7r7u7"), fill(-5, -2)}},
    {'j', Primary, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-2u3r6f3")}},
    {'j', Alternate, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-2u3r6f3"), M("{yellow}e9dg8e5f6e2g2f2e2hg2dh10m-10,+5")}},
    {'k', Both, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-8,-3u2r3f3")}},
    {'l', Alternate, {areaObject()}},
    {'m', Primary, {M("bu7l2u3f2e2d3bd2l4r2d3l2r4bd3ul4d4r4udbr2r2bl10l2")}},
    {'m', Alternate, {textFrame()}},
    {'n', Alternate, {M("{turned}bd3l9e9f9l9"), fill(0, -1), overlay()}},
    {'o', Primary, {ring(4), M("bd2bl6l3u2r2l2u2r3br15l3d4r3bf2dl22u9r22d9")}},
    {'o', Alternate, {ring(4)}},
    {'p', Primary, {M("l5f3g1e1h3g5e5u2h2f2r10e5f3g2h2g9e5f3g1e1h3l4"), M("l5r9ul9u2r11e3")}},
    {'p', Alternate, {arc(5, 0, 3.1, 2, -2), arc(6, 0, 2.5, 10, 0), arc(4, 0, 3.3, -7, 0), M("br8l4r19bd2bl28r19"), M("{yellow}bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7"), arc(11, 3.1, 0).inCurrent()}},
    {'q', Both, {rangeBoxQ()}},
    {'r', Primary, {M("lu12rd12u6f6h6lg6")}},
    {'r', Alternate, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}bd4bl2u6l2d6u6ld3r4u3l3bu2r2lbd2d3br4bdrd2u2r2d2u2rm-2,-4m-2,4r2bu6lr2")}},
    {'s', Primary, {M("l6d2r13e2l8"), M("l4u4r8f3h6"), fill(0, 1)}},
    {'s', Alternate, {M("{turned}bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2"), fill(0, -1), overlay()}},
    {'t', Primary, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}bh4r4l2d6br4fr2euhl2huer2f")}},
    {'t', Alternate, {ring(2, 2, -2), ring(3, 5, -4), ring(5, 8, -7), ring(8, 11, -11), ring(12, 14, -16), ring(17, 17, -22)}},
    {'u', Primary, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2r2u4r2f2d2l4u4bl2l14"), ring(1, 11, 3)}},
    {'u', Alternate, {M("d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5"), fill(0, -1), overlay()}},
    {'v', Primary, {M("l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-14,-2u3rd3u3r4d3u3r4d3u3r2f3")}},
    {'v', Alternate, {M("d3l2g2lh2l1u7r12f4d3l1g2lh2l4"), fill(0, -1), overlay()}},
    {'w', Primary, {M("c1bd5l7u10r14d10l7bu5"), fill().in(1), M("{white}bl5bu4d4u2r2u2d4br2efdg3r3br2bu4u3erfd3glh")}},
    {'w', Alternate, {arc(5, 3.1, 0, -10, 0), arc(5, 3.1, 0), arc(5, 3.1, 0, 10, 0), arc(5, 3.1, 0, -15, 5), arc(5, 3.1, 0, -5, 5), arc(5, 3.1, 0, 5, 5), arc(5, 3.1, 0, 15, 5)}},
    {'x', Both, {M("bd5h5e5f5g5bu5"), fill(0, -1)}},
    {'y', Both, {M("be2d3l6u4g2e5f5h2"), M("u7r4l7g1e2bd2bre2bd2bre2"), fill(0, -1)}},
    {'{', Both, {M("bu2l15r30bu6l30bd12r30")}},
    {'}', Both, {M("bd5h5e5f5g5bu5")}},
};
// clang-format on

struct Index {
    // Slots are addressed by the 7-bit code and hold a row number of kEntries, or -1 where the
    // table has no picture for the code.
    std::array<int16_t, 128> primary{};
    std::array<int16_t, 128> alternate{};
};

constexpr Index makeIndex() {
    Index ix;
    // The -1 has to be written before the rows are entered. The arrays start out as zeros, and 0
    // is a real row, that of "!", so codes without a picture would otherwise be drawn as "!".
    ix.primary.fill(-1);
    ix.alternate.fill(-1);
    // Rows are entered in table order, so if a code were listed twice for the same table, the
    // later row would win without any message.
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        const auto c = static_cast<std::size_t>(kEntries[i].code);
        // The two tests are independent, so a Both row goes into both arrays. Row 0, "!", sets
        // primary[33] and alternate[33] to 0; row 1, the quotation mark, sets alternate[34] to 1
        // and leaves primary[34] at -1.
        if (kEntries[i].tables & Primary) ix.primary[c] = static_cast<int16_t>(i);
        if (kEntries[i].tables & Alternate) ix.alternate[c] = static_cast<int16_t>(i);
    }
    return ix;
}

// Computed by the compiler along with kEntries, so lookups work even while other static objects
// are still being initialised.
constexpr Index kIndex = makeIndex();

}  // namespace

// The comparison is exact and finds the word anywhere in the macro, so pass it with its braces, as
// in "{turned}". Other kinds answer false at once, since their text has no meaning.
bool GlyphStep::carries(const char* word) const {
    return kind == GlyphKind::Macro && std::strstr(text, word) != nullptr;
}

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed. Callers have to check for nullptr before reading the steps.
const Glyph* findGlyph(char code, bool alternate) {
    // char may be signed, and a code such as 0xF8 would then be a negative index. As an unsigned
    // value it is 248 and is turned away by the limit of 128.
    const auto c = static_cast<unsigned char>(code);
    if (c >= 128) return nullptr;
    // For '#' and the alternate table the index gives row 3; for the quotation mark and the
    // primary table it gives -1, which becomes nullptr.
    const int i = alternate ? kIndex.alternate[c] : kIndex.primary[c];
    return i < 0 ? nullptr : &kEntries[static_cast<std::size_t>(i)].glyph;
}

}  // namespace zelt
