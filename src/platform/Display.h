// The EGA screen the station draws on: two pages of palette indices, text over
// graphics with BASIC semantics, and the graphics statements (PSET, LINE, CIRCLE,
// PAINT, DRAW, GET/PUT). Everything is in memory; a front end presents the
// visible page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

// LINE statement forms.
enum class LineForm { Line, Box, BoxFill };

// A block captured by GET, replayed by PUT.
struct PixelBlock {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // palette indices, row by row
};

class Display {
public:
    Display();

    // SCREEN: 9 (640 x 350, 16 colours, two pages), 8 (640 x 200, 16 colours),
    // 2 (640 x 200, two colours). Returns 0, or error 5 when the mode is refused.
    // Clears the pages, resets the palette and selects the 25-row layout.
    int setMode(int mode);
    int mode() const;
    int width() const;
    int height() const;

    // SCREEN ,,active,visible. Returns 0, or error 5 for a page the mode lacks.
    int setPages(int active, int visible);
    int activePage() const;
    int visiblePage() const;
    int pageCount() const;

    // WIDTH 80,rows: 25 or 43 (43 only in mode 9). Returns 0 or error 5.
    // Clears the page and resets the palette.
    int setTextLayout(int rows);
    int textRows() const;
    int cellHeight() const;  // 14 or 8

    // Palette: 16 registers over the 64 EGA colour values.
    void setPalette(int reg, int egaValue);
    void resetPalette();
    int paletteValue(int reg) const;
    uint32_t paletteRgb(int reg) const;  // 0xRRGGBB of what register shows now

    // Text: LOCATE row, col (1-based), COLOR fg, bg, PRINT.
    void locate(int row, int col);
    int cursorRow() const;
    int cursorCol() const;
    void setColour(int fg, int bg);
    void setForeground(int fg);
    int foreground() const;
    int background() const;
    void print(std::string_view text);      // PRINT text;  (no line end)
    void printLine(std::string_view text);  // PRINT text   (then a line end)
    // The text mirror: the character last printed in each cell (blank if none).
    char textAt(int page, int row, int col) const;
    std::string textRow(int page, int row) const;  // 80 characters

    // CLS: clears the active page (pixels to colour 0 and its text mirror).
    void clear();

    // Graphics. Coordinates are reals rounded half to even, clipped to the page.
    void pset(double x, double y, int colour);
    void psetDefault(double x, double y);  // PSET without a colour: the foreground
    int point(double x, double y) const;   // -1 outside the page
    void line(double x1, double y1, double x2, double y2, int colour,
              LineForm form = LineForm::Line, uint16_t style = 0xFFFF);
    // LINE -(x, y): from the graphics point.
    void lineTo(double x, double y, int colour, LineForm form = LineForm::Line,
                uint16_t style = 0xFFFF);
    // CIRCLE (x, y), r, colour, start, end, aspect. Angles in radians; pass
    // noAngle for a full circle. aspect <= 0 means the mode's default aspect.
    static constexpr double noAngle = 1e30;
    void circle(double x, double y, double r, int colour, double start = noAngle,
                double end = noAngle, double aspect = 0);
    // PAINT (x, y), fill, border. border < 0 means the fill colour.
    void paint(double x, double y, int fill, int border = -1);
    // DRAW macro language: U D L R E F G H, M, B, N, C, TA (and A, S).
    void draw(std::string_view macro);
    double graphicsX() const;
    double graphicsY() const;
    void setGraphicsPoint(double x, double y);
    int drawColour() const;

    // GET (x1, y1)-(x2, y2) and PUT (x, y), block, XOR.
    PixelBlock get(int x1, int y1, int x2, int y2) const;
    void putXor(int x, int y, const PixelBlock& block);

    // The plain text mode used while dozing: graphics calls are ignored.
    void enterTextMode();
    void leaveTextMode();
    bool inTextMode() const;

    // For the front ends and snapshots.
    const uint8_t* pagePixels(int page) const;  // width() * height() indices
    uint64_t pageVersion(int page) const;       // grows whenever the page changes

private:
    struct Impl;
    std::vector<uint8_t> state_;  // placeholder removed by the implementation
};

}  // namespace zelt
