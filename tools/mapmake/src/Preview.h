// A picture of a map as the station would draw it on its 640 x 350 screen:
// lines in their attribute colours, labels that show at the range, written so
// that they end at their point. For checking maps without running the station.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "MapFile.h"

namespace mapmake {

struct PreviewView {
    double lat = 0;
    double lonW = 0;     // west-positive, like the station
    double range = 64;
    double labelDetailRange = 0;   // 0: the range (as after entering a map)
};

class Screen {
public:
    static constexpr int W = 640, H = 350;
    Screen() { px_.fill(0); }
    void set(int x, int y, uint8_t c) {
        if (x >= 0 && x < W && y >= 0 && y < H) px_[static_cast<size_t>(y) * W + x] = c;
    }
    uint8_t at(int x, int y) const { return px_[static_cast<size_t>(y) * W + x]; }
    void line(double x0, double y0, double x1, double y1, uint8_t c);
    // Text in 8 x 14 cells at a text row and column (1-based, like LOCATE).
    void text(int row, int col, const std::string& s, uint8_t c);
    bool hasFont() const { return !font_.empty(); }
    // Loads a PSF (version 1 or 2, gzip or not) console font of 8-pixel-wide glyphs.
    bool loadFont(const std::string& path);
    // Writes a PNG in the 16 EGA colours; false on failure.
    bool writePng(const std::string& path) const;

private:
    std::array<uint8_t, W * H> px_;
    int glyphHeight_ = 14;
    std::vector<std::array<uint8_t, 32>> font_;   // glyph rows
    std::array<int, 128> glyphOf_{};
};

// Draws the map's lines and labels for the view. Returns the number of labels drawn.
int drawMap(Screen& s, const MapFileData& m, const PreviewView& v);

}  // namespace mapmake
