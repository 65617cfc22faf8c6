// The EGA screen the station draws on: two pages of palette indices, text over
// graphics with BASIC semantics, and the graphics statements (PSET, LINE, CIRCLE,
// PAINT, DRAW, GET/PUT). Everything is in memory; a front end presents the
// visible page.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
    // Clears the pages, resets the palette and the colours (foreground and pen
    // 15, or 1 in mode 2), selects the 25-row layout and pages 0, 0. Ends the
    // plain text mode. Mode 2 stores and shows every non-zero colour as 1.
    int setMode(int mode);
    int mode() const;
    int width() const;
    int height() const;

    // SCREEN ,,active,visible. Returns 0, or error 5 for a page the mode lacks
    // (only mode 9 has page 1). Drawing and printing go to the active page.
    int setPages(int active, int visible);
    int activePage() const;
    int visiblePage() const;
    int pageCount() const;

    // WIDTH 80,rows: 25 or 43 (43 only in mode 9). Returns 0 or error 5.
    // Clears the pages and resets the palette. The cell is 8 x 14 with 25 rows
    // in mode 9, 8 x 8 otherwise.
    int setTextLayout(int rows);
    int textRows() const;
    int cellHeight() const;  // 14 or 8

    // Palette: 16 registers over the 64 EGA colour values (bits 2, 1, 0 the
    // primary red, green, blue, bits 5, 4, 3 the secondary ones; each channel
    // is 0x55 x (2 x primary + secondary)). Defaults 0-5, 20, 7, 56-63.
    void setPalette(int reg, int egaValue);
    void resetPalette();
    int paletteValue(int reg) const;
    uint32_t paletteRgb(int reg) const;  // 0xRRGGBB of what register shows now

    // Text: LOCATE row, col (1-based), COLOR fg, bg, PRINT. Text is bytes of the
    // PC character set; each cell is opaque: the glyph in the foreground colour
    // on the background colour. Codes 7 (bell: nothing), 10 and 13 (line end),
    // 28-31 (cursor right, left, up, down) act; every other code shows its
    // glyph. After a character in column 80 the cursor waits there (cursorCol()
    // stays 80) until the next character, which goes to the next row; a line end
    // then advances only one row. A line end on the last row that scrolls, or on
    // the bottom row, scrolls rows 1 to rows - 1 up and leaves the cursor on row
    // rows - 1: the bottom row itself never scrolls.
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

    // CLS: clears the active page (pixels to colour 0 and its text mirror),
    // homes the cursor and puts the graphics point at the page centre.
    void clear();

    // Graphics. Coordinates are reals rounded half to even, clipped to the page;
    // NaN makes a statement draw nothing, infinities and far values are held
    // far off the page. The graphics point is set by PSET, by the end of LINE
    // (the second corner of a box), by the CIRCLE centre and by DRAW; the DRAW
    // pen colour by C and by the colour of PSET, LINE and CIRCLE.
    void pset(double x, double y, int colour);
    void psetDefault(double x, double y);  // PSET without a colour: the foreground
    int point(double x, double y) const;   // -1 outside the page
    // A style other than 0xFFFF draws pixel i where bit i of the mask (most
    // significant first, repeating) is set and leaves the others; the position
    // in the pattern carries on from one styled line to the next. Style 0 draws
    // nothing. Filled boxes ignore the style.
    void line(double x1, double y1, double x2, double y2, int colour,
              LineForm form = LineForm::Line, uint16_t style = 0xFFFF);
    // LINE -(x, y): from the graphics point.
    void lineTo(double x, double y, int colour, LineForm form = LineForm::Line,
                uint16_t style = 0xFFFF);
    // CIRCLE (x, y), r, colour, start, end, aspect. Angles in radians; pass
    // noAngle for a full circle. aspect <= 0 means the mode's default aspect.
    // An aspect below 1 shrinks the vertical radius, above 1 the horizontal.
    // Angles run counter-clockwise with y up; a start above the end wraps
    // through 0; a negative angle also draws the radius line to that end.
    static constexpr double noAngle = 1e30;
    void circle(double x, double y, double r, int colour, double start = noAngle,
                double end = noAngle, double aspect = 0);
    // PAINT (x, y), fill, border. border < 0 means the fill colour. Fills the
    // area 4-connected to the start up to the border colour; a start off the
    // page or on a border pixel does nothing.
    void paint(double x, double y, int fill, int border = -1);
    // DRAW macro language: U D L R E F G H, M, B, N, C, TA (and A, S, P). TA
    // turns moves counter-clockwise on the screen; end points round halves
    // away from zero. Text not understood is skipped.
    void draw(std::string_view macro);
    double graphicsX() const;
    double graphicsY() const;
    void setGraphicsPoint(double x, double y);
    int drawColour() const;

    // GET (x1, y1)-(x2, y2) and PUT (x, y), block, XOR. Pixels of a block off
    // the page read as 0; PUT changes only the pixels on the page.
    PixelBlock get(int x1, int y1, int x2, int y2) const;
    void putXor(int x, int y, const PixelBlock& block);

    // The plain text mode used while dozing: the pages are blanked, 25 rows
    // of 16-colour text remain, graphics calls are ignored. Leaving it returns
    // to the graphics mode (pages cleared) with the layout and the palette it
    // had.
    void enterTextMode();
    void leaveTextMode();
    bool inTextMode() const;

    // For the front ends and snapshots. A page's version grows whenever its
    // pixels change, when it becomes the visible page and when the palette
    // changes, so a front end presents the visible page only when its version
    // differs from the one it presented last.
    const uint8_t* pagePixels(int page) const;  // width() * height() indices
    uint64_t pageVersion(int page) const;       // grows whenever the page changes

    // What a weaker display adapter lacks, for tests of the start-up fallbacks:
    // a refused mode, the second page or the 43-row layout is answered with
    // error 5. Nothing is refused by default.
    enum class Feature { Mode9, Mode8, Mode2, SecondPage, Rows43 };
    void refuse(Feature feature, bool refused = true);

    // The text colours of a cell as last printed (for tests and snapshots).
    int textForegroundAt(int page, int row, int col) const;
    int textBackgroundAt(int page, int row, int col) const;
    // The aspect ratio CIRCLE uses when none is given.
    double defaultAspect() const;
    // The LINE style pattern position carried from one styled LINE to the next.
    int lineStylePhase() const;

    static constexpr int columns = 80;
    static constexpr int maxRows = 43;

private:
    struct Page {
        std::vector<uint8_t> pixels;
        std::vector<char> text;     // maxRows * columns
        std::vector<uint8_t> fg;    // colours of each text cell
        std::vector<uint8_t> bg;
        uint64_t version = 1;
        uint64_t clearedVersion = 0;  // the version the last clearing left
    };
    struct SavedLayout {
        int mode = 9;
        int rows = 25;
        uint8_t palette[16] = {};
    };

    // Geometry and state.
    void configure(int mode, int rows);
    void clearPage(int page);
    void touch() { ++pages_[active_].version; }
    bool graphicsOff() const { return textMode_; }
    uint8_t mapColour(int colour) const;
    bool toPixel(double v, long& out) const;  // false for NaN
    // The place of pixel (x, y) in a page. Every primitive clips to the page
    // before it draws; with ZELT_CHECK_PIXELS (the fuzz build) each pixel
    // drawn is checked to lie on the page, since one off the end of a row
    // would land on the next row where no address check sees it.
    size_t pixelIndex(long long x, long long y) const {
#ifdef ZELT_CHECK_PIXELS
        if (x < 0 || y < 0 || x >= width_ || y >= height_) std::abort();
#endif
        return static_cast<size_t>(y) * width_ + static_cast<size_t>(x);
    }
    void plot(long x, long y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pages_[active_].pixels[pixelIndex(x, y)] = colour;
    }
    uint8_t pixelAt(long x, long y) const {
        return pages_[active_].pixels[static_cast<size_t>(y) * width_ + x];
    }

    // Text.
    void putGlyph(int row, int col, unsigned char code);
    void newLine();
    void scrollUp();
    void drawCell(Page& page, int row, int col);

    // Graphics internals (integer pixels, already rounded).
    void rawLine(double x1, double y1, double x2, double y2, uint8_t colour, uint16_t style,
                 bool styled);
    void rawBox(long x1, long y1, long x2, long y2, uint8_t colour, bool fill, uint16_t style,
                bool styled);
    void hLine(long x1, long x2, long y, uint8_t colour);
    void onPageLine(long x1, long y1, long x2, long y2, uint8_t colour);
    void ellipse(double cx, double cy, double rx, double ry, uint8_t colour, bool arc,
                 double start, double end);

    // DRAW.
    void drawMove(double dx, double dy, bool turn);
    void setDrawTurn(double degrees);
    void drawTo(double x, double y);

    int mode_ = 9;
    int width_ = 640;
    int height_ = 350;
    int pageCount_ = 2;
    Page pages_[2];
    int active_ = 0;
    int visible_ = 0;
    int rows_ = 25;
    int cellHeight_ = 14;
    uint8_t palette_[16] = {};

    int curRow_ = 1;
    int curCol_ = 1;
    bool pendingWrap_ = false;
    int fg_ = 7;
    int bg_ = 0;

    double gx_ = 320;
    double gy_ = 175;
    int drawColour_ = 15;
    int stylePhase_ = 0;
    double drawTurn_ = 0;   // TA, degrees counter-clockwise
    int drawAngle_ = 0;     // A, quarter turns counter-clockwise
    double drawScale_ = 1;  // S / 4
    // The cosine and sine of drawTurn_, worked out when the turn is set.
    double turnCos_ = 1, turnSin_ = 0;
    bool moveOnly_ = false;     // B prefix pending
    bool returnAfter_ = false;  // N prefix pending

    std::vector<uint8_t> paintMarks_;  // PAINT's visited pixels

    // The points of the last few small ellipse outlines drawn, as offsets
    // from the centre, with their extent.
    struct Outline {
        double rx = -1, ry = -1;
        std::vector<std::pair<int16_t, int16_t>> points;
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    std::array<Outline, 8> outlines_;

    // Macros that move by whole pixels only (no absolute M, no P, no turn
    // off the quarter turns) draw the same lines wherever they start: each is
    // kept, by its text and the drawing state it started from, as its lines
    // relative to the start, and drawn again from them while everything it
    // touches lies on the page.
    struct KeptSegment {
        int16_t x1, y1, x2, y2;
        uint8_t colour;
    };
    struct KeptMacro {
        bool keepable = true;  // false: always interpreted
        std::vector<KeptSegment> lines;
        int left = 0, right = 0, top = 0, bottom = 0;  // of every point visited
        int endX = 0, endY = 0;
        int endColour = 0;
        double endTurn = 0, endScale = 1;
    };
    std::unordered_map<std::string, KeptMacro> keptMacros_;
    std::string macroKey_;
    KeptMacro* recording_ = nullptr;  // the macro being kept while it is interpreted
    bool recordable_ = false;
    double recordX_ = 0, recordY_ = 0;  // where it started
    bool drawKept(std::string_view macro);
    void recordMove(double ex, double ey, bool whole);
    int nextOutline_ = 0;
    const Outline& keptOutline(double rx, double ry);

    bool textMode_ = false;
    SavedLayout saved_;
    bool refused_[5] = {};
};

}  // namespace zelt
