// The symbol glyphs of the map.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Draws a two-character symbol (table, code) at pixel (x, y) in a colour, turned
// to the course where the glyph turns; x2 and course carry the second corner of
// area objects, halfWidth their corridor half-width. For an area object the
// colour is 10 x colour + shape.
void DrawSymbol(Station& st, std::string& symbol, double& course, double& x2, double& x,
                double& y, int& colour, double& halfWidth);

// The overlay font line of a table character: "\" 0, "1"-"9" 1-9, "0" 10,
// "A"-"Z" 11-36, any other character -1.
int overlayIndex(char table);

}  // namespace zelt
