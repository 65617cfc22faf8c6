// The symbol glyphs of the map.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// One symbol to draw: the symbol (table, code), its anchor pixel and colour,
// the course its glyph turns to, and for area objects the second corner and
// the corridor half-width.
struct SymbolDrawing {
    std::string_view symbol{};
    double x = 0, y = 0;
    // For an area object ("\\l") 10 x colour + shape.
    int colour = 0;
    double course = 0;
    double x2 = 0, y2 = 0;
    double halfWidth = 0;
};

// Draws a symbol: its glyph at the anchor pixel in the colour, turned to the
// course where the glyph turns, with the overlay character of an overlay
// table. A symbol shorter than two characters is padded with blanks.
void DrawSymbol(Station& st, const SymbolDrawing& s);

// The overlay font line of a table character: "\" 0, "1"-"9" 1-9, "0" 10,
// "A"-"Z" 11-36, any other character -1.
int overlayIndex(char table);

}  // namespace zelt
