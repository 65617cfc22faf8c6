// The EGA screen: modes, pages, palette, text over graphics and the text mirror.
// The graphics statements live in DisplayGraphics.cpp, DisplayCircle.cpp and
// DisplayDraw.cpp.
#include "platform/Display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DisplayFont.h"

namespace zelt {

namespace {

// The power-on palette: registers 0-15 over the 64 EGA colour values.
constexpr uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

constexpr uint64_t kEveryByte = 0x0101010101010101ULL;

// For each row of eight glyph bits, the eight pixel bytes as a word with 0xFF
// where the bit is set (bit 7 is the leftmost pixel, the first byte in memory).
struct GlyphRowMasks {
    uint64_t word[256] = {};
    GlyphRowMasks() {
        for (int bits = 0; bits < 256; ++bits) {
            uint8_t bytes[8];
            for (int x = 0; x < 8; ++x) bytes[x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
            std::memcpy(&word[bits], bytes, 8);
        }
    }
};
const GlyphRowMasks kGlyphRowMasks;

bool isControl(unsigned char c) {
    return c == 7 || c == 10 || c == 13 || (c >= 28 && c <= 31);
}

}  // namespace

Display::Display() { setMode(9); }

// ---------------------------------------------------------------- modes

void Display::configure(int mode, int rows) {
    mode_ = mode;
    width_ = 640;
    height_ = mode == 9 ? 350 : 200;
    pageCount_ = (mode == 9 && !refused_[static_cast<int>(Feature::SecondPage)]) ? 2 : 1;
    rows_ = rows;
    cellHeight_ = (mode == 9 && rows == 25) ? 14 : 8;
    for (int p = 0; p < 2; ++p) {
        Page& page = pages_[p];
        const size_t pixels = static_cast<size_t>(width_) * height_;
        if (page.pixels.size() != pixels) {
            page.pixels.resize(pixels);
            page.clearedVersion = 0;  // new storage: cleared whole below
        }
        page.text.resize(static_cast<size_t>(maxRows) * columns);
        page.fg.resize(static_cast<size_t>(maxRows) * columns);
        page.bg.resize(static_cast<size_t>(maxRows) * columns);
        clearPage(p);
    }
    active_ = 0;
    visible_ = 0;
    resetPalette();
    curRow_ = 1;
    curCol_ = 1;
    pendingWrap_ = false;
    gx_ = width_ / 2;
    gy_ = height_ / 2;
    stylePhase_ = 0;
    setDrawTurn(0);
    drawScale_ = 1;
}

int Display::setMode(int mode) {
    Feature f;
    switch (mode) {
        case 9: f = Feature::Mode9; break;
        case 8: f = Feature::Mode8; break;
        case 2: f = Feature::Mode2; break;
        default: return 5;
    }
    if (refused_[static_cast<int>(f)]) return 5;
    textMode_ = false;
    configure(mode, 25);
    fg_ = mode == 2 ? 1 : 15;
    bg_ = 0;
    drawColour_ = mode == 2 ? 1 : 15;
    return 0;
}

int Display::mode() const { return mode_; }
int Display::width() const { return width_; }
int Display::height() const { return height_; }

int Display::setPages(int active, int visible) {
    if (active < 0 || visible < 0 || active >= pageCount_ || visible >= pageCount_) return 5;
    active_ = active;
    if (visible_ != visible) {
        visible_ = visible;
        ++pages_[visible_].version;
    }
    return 0;
}

int Display::activePage() const { return active_; }
int Display::visiblePage() const { return visible_; }
int Display::pageCount() const { return pageCount_; }

int Display::setTextLayout(int rows) {
    if (rows != 25 && rows != 43) return 5;
    if (rows == 43 && (mode_ != 9 || refused_[static_cast<int>(Feature::Rows43)])) return 5;
    if (textMode_) {
        // Dozing keeps its plain 25-row screen; the layout applies on leaving.
        saved_.rows = rows;
        return 0;
    }
    configure(mode_, rows);
    return 0;
}

int Display::textRows() const { return rows_; }
int Display::cellHeight() const { return cellHeight_; }

void Display::refuse(Feature feature, bool refused) {
    refused_[static_cast<int>(feature)] = refused;
    if (feature == Feature::SecondPage && mode_ == 9 && !textMode_) {
        pageCount_ = refused ? 1 : 2;
        if (refused) {
            active_ = 0;
            visible_ = 0;
        }
    }
}

double Display::defaultAspect() const { return height_ == 350 ? 0.7292 : 0.4167; }

// ---------------------------------------------------------------- palette

void Display::setPalette(int reg, int egaValue) {
    if (reg < 0 || reg > 15) return;
    palette_[reg] = static_cast<uint8_t>(egaValue & 63);
    ++pages_[0].version;
    ++pages_[1].version;
}

void Display::resetPalette() {
    std::memcpy(palette_, kDefaultPalette, sizeof palette_);
    // The two-colour mode shows its colour 1 in bright white.
    if (mode_ == 2 && !textMode_) palette_[1] = 63;
    ++pages_[0].version;
    ++pages_[1].version;
}

int Display::paletteValue(int reg) const {
    if (reg < 0 || reg > 15) return 0;
    return palette_[reg];
}

uint32_t Display::paletteRgb(int reg) const {
    int v = paletteValue(reg);
    // Bits 2, 1, 0 are the primary red, green and blue (two thirds of full
    // intensity), bits 5, 4, 3 the secondary ones (one third).
    auto channel = [v](int primaryBit, int secondaryBit) -> uint32_t {
        int primary = (v >> primaryBit) & 1;
        int secondary = (v >> secondaryBit) & 1;
        return static_cast<uint32_t>(0x55 * (2 * primary + secondary));
    };
    return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

uint8_t Display::mapColour(int colour) const {
    if (mode_ == 2 && !textMode_) return colour != 0 ? 1 : 0;
    return static_cast<uint8_t>(colour & 15);
}

// ---------------------------------------------------------------- text

void Display::locate(int row, int col) {
    curRow_ = std::clamp(row, 1, rows_);
    curCol_ = std::clamp(col, 1, static_cast<int>(columns));
    pendingWrap_ = false;
}

int Display::cursorRow() const { return curRow_; }
int Display::cursorCol() const { return curCol_; }

void Display::setColour(int fg, int bg) {
    fg_ = fg & 15;
    bg_ = bg & 15;
}

void Display::setForeground(int fg) { fg_ = fg & 15; }
int Display::foreground() const { return fg_; }
int Display::background() const { return bg_; }

void Display::drawCell(Page& page, int row, int col) {
    const size_t cell = static_cast<size_t>(row - 1) * columns + (col - 1);
    const unsigned char code = static_cast<unsigned char>(page.text[cell]);
    const uint8_t fg = mapColour(page.fg[cell]);
    const uint8_t bg = mapColour(page.bg[cell]);
    const int h = cellHeight_;
    const uint8_t* glyph = h == 14 ? &font::vga14[code * 14] : &font::vga8[code * 8];
    const int top = (row - 1) * h;
    const int left = (col - 1) * 8;
    // Each glyph row is eight pixels written as one word: the row's mask
    // picks the foreground where a bit is set, the background elsewhere.
    const uint64_t fgBytes = fg * kEveryByte;
    const uint64_t bgBytes = bg * kEveryByte;
    for (int y = 0; y < h; ++y) {
        if (top + y >= height_) break;
        const uint64_t mask = kGlyphRowMasks.word[glyph[y]];
        const uint64_t row = (mask & fgBytes) | (~mask & bgBytes);
        pixelIndex(left + 7, top + y);  // the row's last pixel is on the page too
        std::memcpy(&page.pixels[pixelIndex(left, top + y)], &row, 8);
    }
}

void Display::putGlyph(int row, int col, unsigned char code) {
    Page& page = pages_[active_];
    const size_t cell = static_cast<size_t>(row - 1) * columns + (col - 1);
    page.text[cell] = static_cast<char>(code);
    page.fg[cell] = static_cast<uint8_t>(fg_);
    page.bg[cell] = static_cast<uint8_t>(bg_);
    drawCell(page, row, col);
    ++page.version;
}

void Display::scrollUp() {
    // Rows 1 to rows - 1 scroll; the bottom row stays where it is.
    Page& page = pages_[active_];
    const int last = rows_ - 1;  // the last row that scrolls
    if (last >= 2) {
        const size_t rowBytes = static_cast<size_t>(width_) * cellHeight_;
        std::memmove(page.pixels.data(), page.pixels.data() + rowBytes, rowBytes * (last - 1));
        std::memmove(page.text.data(), page.text.data() + columns, columns * (last - 1));
        std::memmove(page.fg.data(), page.fg.data() + columns, columns * (last - 1));
        std::memmove(page.bg.data(), page.bg.data() + columns, columns * (last - 1));
    }
    const size_t cell = static_cast<size_t>(last - 1) * columns;
    std::fill_n(page.text.begin() + cell, columns, ' ');
    std::fill_n(page.fg.begin() + cell, columns, static_cast<uint8_t>(fg_));
    std::fill_n(page.bg.begin() + cell, columns, static_cast<uint8_t>(bg_));
    const int top = (last - 1) * cellHeight_;
    const int bottom = std::min(height_, last * cellHeight_);
    if (bottom > top)
        std::memset(page.pixels.data() + static_cast<size_t>(top) * width_, mapColour(bg_),
                    static_cast<size_t>(bottom - top) * width_);
    ++page.version;
}

void Display::newLine() {
    pendingWrap_ = false;
    curCol_ = 1;
    if (curRow_ < rows_ - 1) {
        ++curRow_;
    } else {
        // At the foot of the scrolling area (or on the bottom row, which never
        // scrolls itself) the area moves up and the cursor lands on its last row.
        scrollUp();
        curRow_ = rows_ - 1;
    }
}

void Display::print(std::string_view text) {
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (isControl(c)) {
            switch (c) {
                case 7: break;  // the bell sounds through the speaker, not here
                case 10:
                case 13: newLine(); break;
                case 28:  // cursor right
                    pendingWrap_ = false;
                    if (curCol_ < columns) {
                        ++curCol_;
                    } else if (curRow_ < rows_) {
                        ++curRow_;
                        curCol_ = 1;
                    }
                    break;
                case 29:  // cursor left
                    pendingWrap_ = false;
                    if (curCol_ > 1) {
                        --curCol_;
                    } else if (curRow_ > 1) {
                        --curRow_;
                        curCol_ = columns;
                    }
                    break;
                case 30:  // cursor up
                    pendingWrap_ = false;
                    if (curRow_ > 1) --curRow_;
                    break;
                case 31:  // cursor down
                    pendingWrap_ = false;
                    if (curRow_ < rows_) ++curRow_;
                    break;
            }
            continue;
        }
        if (pendingWrap_) newLine();
        putGlyph(curRow_, curCol_, c);
        if (curCol_ < columns)
            ++curCol_;
        else
            pendingWrap_ = true;
    }
}

void Display::printLine(std::string_view text) {
    print(text);
    newLine();
}

char Display::textAt(int page, int row, int col) const {
    if (page < 0 || page > 1 || row < 1 || row > maxRows || col < 1 || col > columns) return ' ';
    return pages_[page].text[static_cast<size_t>(row - 1) * columns + (col - 1)];
}

std::string Display::textRow(int page, int row) const {
    if (page < 0 || page > 1 || row < 1 || row > maxRows) return std::string(columns, ' ');
    const char* start = &pages_[page].text[static_cast<size_t>(row - 1) * columns];
    return std::string(start, columns);
}

int Display::textForegroundAt(int page, int row, int col) const {
    if (page < 0 || page > 1 || row < 1 || row > maxRows || col < 1 || col > columns) return 0;
    return pages_[page].fg[static_cast<size_t>(row - 1) * columns + (col - 1)];
}

int Display::textBackgroundAt(int page, int row, int col) const {
    if (page < 0 || page > 1 || row < 1 || row > maxRows || col < 1 || col > columns) return 0;
    return pages_[page].bg[static_cast<size_t>(row - 1) * columns + (col - 1)];
}

void Display::clearPage(int p) {
    Page& page = pages_[p];
    // Every change of a page moves its version on, so a page whose version is
    // the one its last clearing left is still clear.
    if (page.version == page.clearedVersion) return;
    // memset, not std::fill: an unoptimised or sanitizer build fills byte by byte.
    std::memset(page.pixels.data(), 0, page.pixels.size());
    std::memset(page.text.data(), ' ', page.text.size());
    std::memset(page.fg.data(), 0, page.fg.size());
    std::memset(page.bg.data(), 0, page.bg.size());
    page.clearedVersion = ++page.version;
}

void Display::clear() {
    clearPage(active_);
    curRow_ = 1;
    curCol_ = 1;
    pendingWrap_ = false;
    gx_ = width_ / 2;
    gy_ = height_ / 2;
}

// ---------------------------------------------------------------- text mode

void Display::enterTextMode() {
    if (textMode_) return;
    saved_.mode = mode_;
    saved_.rows = rows_;
    std::memcpy(saved_.palette, palette_, sizeof palette_);
    const int mode = mode_;
    textMode_ = true;
    // The plain text screen: 80 x 25 cells over the same scan lines, 16 colours.
    configure(mode, 25);
    pageCount_ = 1;
    fg_ = 7;
    bg_ = 0;
}

void Display::leaveTextMode() {
    if (!textMode_) return;
    textMode_ = false;
    configure(saved_.mode, saved_.rows);
    std::memcpy(palette_, saved_.palette, sizeof palette_);
    fg_ = saved_.mode == 2 ? 1 : 15;
    bg_ = 0;
    drawColour_ = saved_.mode == 2 ? 1 : 15;
}

bool Display::inTextMode() const { return textMode_; }

// ---------------------------------------------------------------- front ends

const uint8_t* Display::pagePixels(int page) const {
    return pages_[std::clamp(page, 0, 1)].pixels.data();
}

uint64_t Display::pageVersion(int page) const { return pages_[std::clamp(page, 0, 1)].version; }

int Display::lineStylePhase() const { return stylePhase_; }

}  // namespace zelt
