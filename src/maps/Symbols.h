// The symbol glyphs of the map.
#pragma once
#include <string>

namespace zelt {

struct Station;

// Draws a two-character symbol (table, code) at pixel (x, y) in a colour, turned
// to the course where the glyph turns; x2 and course carry the second corner of
// area objects, halfWidth their corridor half-width.
void DrawSymbol(Station& st, std::string& symbol, double& course, double& x2, double& x,
                double& y, int& colour, double& halfWidth);

}  // namespace zelt
