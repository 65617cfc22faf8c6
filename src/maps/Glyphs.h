// The glyph table: the drawing steps of every symbol code of the primary ("/")
// and the alternate ("\") table, all relative to the anchor pixel of the
// symbol. DrawSymbol (maps/Symbols.h) runs them.
#pragma once
#include <array>
#include <cstdint>

namespace zelt {

enum class GlyphKind : uint8_t {
    Macro,       // a drawing macro, run from the current graphics point
    Ring,        // a circle about the anchor (plus an offset)
    Arc,         // part of such a circle, between two angles in radians
    Fill,        // flood fill from the anchor (plus an offset)
    FilledBox,   // a filled box between two offsets
    Dot,         // one pixel at an offset
    Overlay,     // the overlay character in black, from (x + 1, y)
    Font,        // a fixed line of the overlay font, from the current point
    RangeBoxG,   // the range box of the primary "G"
    RangeBoxQ,   // the range box of "q"
    RangeRing,   // the range ring of the alternate "d"
    TextFrame,   // the text frame of the alternate "m" (ranges below 64)
    AreaObject,  // the shapes and the corridor of an area object
};

// Colours of a step besides the named colours 0..15.
constexpr int kSymbolColour = -1;   // the colour the symbol is drawn in
constexpr int kCurrentColour = -2;  // the drawing colour the previous step left
constexpr int kNoEdge = -3;         // a fill up to pixels of its own colour

// One drawing step. Macro texts may carry the accent words {red}, {white},
// {yellow} and {own} (the accent colour commands) and {turned} (the turning
// prefix of the course).
struct GlyphStep {
    GlyphKind kind = GlyphKind::Macro;
    const char* text = "";
    double r = 0;               // ring and arc radius
    double dx = 0, dy = 0;      // offset of the centre, fill start, dot, first box corner
    double dx2 = 0, dy2 = 0;    // second box corner
    double start = 0, end = 0;  // arc angles
    double aspect = 0;          // 0: the display's default ratio
    bool circleAspect = false;  // the aspect 0.75 / yAspect of the round symbols
    int colour = kSymbolColour;
    int edge = kNoEdge;         // fill edge colour; kSymbolColour: the symbol colour
    int font = 0;               // the overlay font line of a Font step

    constexpr GlyphStep in(int c) const { GlyphStep s = *this; s.colour = c; return s; }
    constexpr GlyphStep inCurrent() const { return in(kCurrentColour); }
    constexpr GlyphStep withAspect(double a) const { GlyphStep s = *this; s.aspect = a; return s; }
    constexpr GlyphStep roundAspect() const { GlyphStep s = *this; s.circleAspect = true; return s; }
    constexpr GlyphStep edgeAt(int c) const { GlyphStep s = *this; s.edge = c; return s; }
    constexpr GlyphStep edgeOwn() const { return edgeAt(kSymbolColour); }
    // True for a macro that carries the accent word.
    bool carries(const char* word) const;
};

constexpr int kMaxGlyphSteps = 8;

struct Glyph {
    int count = 0;
    std::array<GlyphStep, kMaxGlyphSteps> steps{};
};

// The glyph of a code in the primary (alternate false) or the alternate
// table; nullptr for a code that draws only its anchor pixel.
const Glyph* findGlyph(char code, bool alternate);

}  // namespace zelt
