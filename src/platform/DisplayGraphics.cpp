// The point, line, box, flood-fill and block statements of the display, with
// clipping to the page. Coordinates arrive as reals; far, infinite and NaN
// values never reach integer arithmetic unclamped.
#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdlib>

#include "platform/Display.h"

namespace zelt {

namespace {

// Far points are held to this distance; the screen is 640 pixels wide, so the
// part of a line that shows keeps its slope to well below a pixel.
constexpr double kFar = 1.0e6;

}  // namespace

bool Display::toPixel(double v, long& out) const {
    // Most coordinates are whole already (the graphics point, macro steps).
    if (v >= -kFar && v <= kFar) {
        const long whole = static_cast<long>(v);
        if (static_cast<double>(whole) == v) {
            out = whole;
            return true;
        }
    }
    if (std::isnan(v)) return false;
    v = std::clamp(v, -kFar, kFar);
    out = static_cast<long>(std::nearbyint(v));  // half to even
    return true;
}

// ---------------------------------------------------------------- points

void Display::pset(double x, double y, int colour) {
    if (graphicsOff()) return;
    long px, py;
    if (!toPixel(x, px) || !toPixel(y, py)) return;
    const uint8_t c = mapColour(colour);
    drawColour_ = c;
    gx_ = static_cast<double>(px);
    gy_ = static_cast<double>(py);
    plot(px, py, c);
    touch();
}

void Display::psetDefault(double x, double y) { pset(x, y, fg_); }

int Display::point(double x, double y) const {
    long px, py;
    if (!toPixel(x, px) || !toPixel(y, py)) return -1;
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return -1;
    return pixelAt(px, py);
}

double Display::graphicsX() const { return gx_; }
double Display::graphicsY() const { return gy_; }

void Display::setGraphicsPoint(double x, double y) {
    long px, py;
    if (!toPixel(x, px) || !toPixel(y, py)) return;
    gx_ = static_cast<double>(px);
    gy_ = static_cast<double>(py);
}

int Display::drawColour() const { return drawColour_; }

// ---------------------------------------------------------------- lines

void Display::hLine(long x1, long x2, long y, uint8_t colour) {
    if (y < 0 || y >= height_) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0L);
    x2 = std::min(x2, static_cast<long>(width_ - 1));
    if (x1 > x2) return;
    pixelIndex(x2, y);  // the far end is on the page too
    std::memset(&pages_[active_].pixels[pixelIndex(x1, y)], colour, static_cast<size_t>(x2 - x1 + 1));
}

// A solid line with both ends on the page: every step is on it. The minor
// coordinate of step i is round(|delta| * i / n), halves away from zero, as
// in rawLine; here it moves one pixel each time the remainder of
// (2 |delta| i + n) by 2n passes 2n.
void Display::onPageLine(long x1, long y1, long x2, long y2, uint8_t colour) {
    const long dx = x2 - x1, dy = y2 - y1;
    const bool xMajor = std::labs(dx) >= std::labs(dy);
    const long n = xMajor ? std::labs(dx) : std::labs(dy);
    const long minorAbs = xMajor ? std::labs(dy) : std::labs(dx);
    const long xStep = dx >= 0 ? 1 : -1;
    const long yStep = dy >= 0 ? width_ : -width_;
    const long majorStep = xMajor ? xStep : yStep;
    const long minorStep = xMajor ? yStep : xStep;
    uint8_t* pix = pages_[active_].pixels.data();
    pixelIndex(x2, y2);  // both ends are on the page, and so the steps between
    long at = static_cast<long>(pixelIndex(x1, y1));
    const long den = 2 * std::max(n, 1L);
    const long step = 2 * minorAbs;
    long rem = std::max(n, 1L);
    for (long i = 0; i <= n; ++i) {
        pix[at] = colour;
        at += majorStep;
        rem += step;
        if (rem >= den) {
            rem -= den;
            at += minorStep;
        }
    }
    touch();
}

// Draws the pixels of the line from (x1, y1) to (x2, y2), both ends included.
// Only the steps that can fall on the page are visited, so a line to a point
// 20000 pixels away costs no more than one across the screen. With a style,
// pixel i of the line is drawn when bit (phase + i) of the mask, counted from
// the most significant bit, is set; the phase then moves on by the line's
// length so that consecutive styled lines continue the pattern.
void Display::rawLine(double fx1, double fy1, double fx2, double fy2, uint8_t colour,
                      uint16_t style, bool styled) {
    long lx1, ly1, lx2, ly2;
    if (!toPixel(fx1, lx1) || !toPixel(fy1, ly1) || !toPixel(fx2, lx2) || !toPixel(fy2, ly2))
        return;
    const long long x1 = lx1, y1 = ly1, x2 = lx2, y2 = ly2;
    const long long dx = x2 - x1, dy = y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);  // steps
    const int phase = stylePhase_;
    if (styled) stylePhase_ = static_cast<int>((phase + n + 1) % 16);
    if (styled && style == 0) return;

    if (!styled && x1 >= 0 && x2 >= 0 && y1 >= 0 && y2 >= 0 && x1 < width_ && x2 < width_ &&
        y1 < height_ && y2 < height_) {
        onPageLine(x1, y1, x2, y2, colour);
        return;
    }

    // The range of steps whose major coordinate lies on the page.
    const long long major0 = xMajor ? x1 : y1;
    const long long majorDir = (xMajor ? dx : dy) >= 0 ? 1 : -1;
    const long long limit = xMajor ? width_ - 1 : height_ - 1;
    long long iFirst, iLast;
    if (majorDir > 0) {
        iFirst = std::max(0LL, -major0);
        iLast = std::min(n, limit - major0);
    } else {
        iFirst = std::max(0LL, major0 - limit);
        iLast = std::min(n, major0);
    }
    if (iFirst > iLast) return;

    const long long minor0 = xMajor ? y1 : x1;
    const long long minorDelta = xMajor ? dy : dx;
    const long long minorLimit = xMajor ? height_ - 1 : width_ - 1;
    // The minor coordinate of step i is minor0 + sign * round(|delta| * i / n),
    // halves away from zero; it is kept incrementally as a quotient q and a
    // remainder of (2 |delta| i + n) by 2n.
    const long long minorSign = minorDelta >= 0 ? 1 : -1;
    const long long absDelta = std::llabs(minorDelta);
    const long long den = 2 * std::max(n, 1LL);
    const long long start = 2 * absDelta * iFirst + std::max(n, 1LL);
    long long q = start / den;
    long long rem = start % den;
    const long long step = 2 * absDelta;
    uint8_t* pix = pages_[active_].pixels.data();
    bool drew = false;
    for (long long i = iFirst; i <= iLast; ++i) {
        const long long minor = n == 0 ? minor0 : minor0 + minorSign * q;
        rem += step;
        while (rem >= den) {
            rem -= den;
            ++q;
        }
        if (styled) {
            const int bit = static_cast<int>((phase + i) % 16);
            if (!(style & (0x8000u >> bit))) continue;
        }
        if (minor < 0 || minor > minorLimit) continue;
        const long long majorPos = major0 + majorDir * i;
        const long long px = xMajor ? majorPos : minor;
        const long long py = xMajor ? minor : majorPos;
        pix[pixelIndex(px, py)] = colour;
        drew = true;
    }
    if (drew) touch();
}

void Display::rawBox(long x1, long y1, long x2, long y2, uint8_t colour, bool fill,
                     uint16_t style, bool styled) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (fill) {
        const long top = std::max(y1, 0L);
        const long bottom = std::min(y2, static_cast<long>(height_ - 1));
        for (long y = top; y <= bottom; ++y) hLine(x1, x2, y, colour);
        if (top <= bottom) touch();
        return;
    }
    const double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
    const double bx = static_cast<double>(x2), by = static_cast<double>(y2);
    rawLine(ax, ay, bx, ay, colour, style, styled);
    rawLine(bx, ay, bx, by, colour, style, styled);
    rawLine(bx, by, ax, by, colour, style, styled);
    rawLine(ax, by, ax, ay, colour, style, styled);
}

void Display::line(double x1, double y1, double x2, double y2, int colour, LineForm form,
                   uint16_t style) {
    if (graphicsOff()) return;
    long px1, py1, px2, py2;
    if (!toPixel(x1, px1) || !toPixel(y1, py1) || !toPixel(x2, px2) || !toPixel(y2, py2)) return;
    const uint8_t c = mapColour(colour);
    drawColour_ = c;
    gx_ = static_cast<double>(px2);
    gy_ = static_cast<double>(py2);
    const bool styled = style != 0xFFFF;
    switch (form) {
        case LineForm::Line:
            rawLine(static_cast<double>(px1), static_cast<double>(py1), static_cast<double>(px2),
                    static_cast<double>(py2), c, style, styled);
            break;
        case LineForm::Box: rawBox(px1, py1, px2, py2, c, false, style, styled); break;
        case LineForm::BoxFill: rawBox(px1, py1, px2, py2, c, true, style, false); break;
    }
}

void Display::lineTo(double x, double y, int colour, LineForm form, uint16_t style) {
    line(gx_, gy_, x, y, colour, form, style);
}

// ---------------------------------------------------------------- PAINT

// Scan-line flood fill with an explicit stack: fills every pixel 4-connected to
// the start that is not of the border colour. When the border is the fill
// colour, a filled pixel stops the fill by itself; otherwise a mark per pixel
// keeps pixels that already had the fill colour from being visited twice.
void Display::paint(double x, double y, int fill, int border) {
    if (graphicsOff()) return;
    long sx, sy;
    if (!toPixel(x, sx) || !toPixel(y, sy)) return;
    if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return;
    const uint8_t f = mapColour(fill);
    const uint8_t b = border < 0 ? f : mapColour(border);
    if (pixelAt(sx, sy) == b) return;

    uint8_t* pix = pages_[active_].pixels.data();
    const bool needMarks = b != f;
    if (needMarks) paintMarks_.assign(static_cast<size_t>(width_) * height_, 0);
    auto open = [&](long px, long py) {
        const size_t i = static_cast<size_t>(py) * width_ + px;
        if (pix[i] == b) return false;
        return !needMarks || !paintMarks_[i];
    };
    auto set = [&](long px, long py) {
        const size_t i = pixelIndex(px, py);
        pix[i] = f;
        if (needMarks) paintMarks_[i] = 1;
    };

    struct Seed { long x, y; };
    std::vector<Seed> stack;
    stack.push_back({sx, sy});
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        if (!open(s.x, s.y)) continue;
        long left = s.x, right = s.x;
        while (left > 0 && open(left - 1, s.y)) --left;
        while (right < width_ - 1 && open(right + 1, s.y)) ++right;
        for (long px = left; px <= right; ++px) set(px, s.y);
        for (long ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= height_) continue;
            bool inRun = false;
            for (long px = left; px <= right; ++px) {
                if (open(px, ny)) {
                    if (!inRun) stack.push_back({px, ny});
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }
    touch();
}

// ---------------------------------------------------------------- GET / PUT

PixelBlock Display::get(int x1, int y1, int x2, int y2) const {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    PixelBlock block;
    // Held to a sane size: a block is a small piece of the screen.
    x1 = std::clamp(x1, -width_, 2 * width_);
    x2 = std::clamp(x2, -width_, 2 * width_);
    y1 = std::clamp(y1, -height_, 2 * height_);
    y2 = std::clamp(y2, -height_, 2 * height_);
    block.width = x2 - x1 + 1;
    block.height = y2 - y1 + 1;
    block.pixels.assign(static_cast<size_t>(block.width) * block.height, 0);
    for (int y = y1; y <= y2; ++y) {
        if (y < 0 || y >= height_) continue;
        for (int x = std::max(x1, 0); x <= std::min(x2, width_ - 1); ++x)
            block.pixels[static_cast<size_t>(y - y1) * block.width + (x - x1)] = pixelAt(x, y);
    }
    return block;
}

void Display::putXor(int x, int y, const PixelBlock& block) {
    if (graphicsOff()) return;
    if (block.width <= 0 || block.height <= 0 ||
        block.pixels.size() < static_cast<size_t>(block.width) * block.height)
        return;
    uint8_t* pix = pages_[active_].pixels.data();
    const uint8_t mask = (mode_ == 2) ? 1 : 15;
    bool drew = false;
    for (int by = 0; by < block.height; ++by) {
        const long long py = static_cast<long long>(y) + by;
        if (py < 0 || py >= height_) continue;
        for (int bx = 0; bx < block.width; ++bx) {
            const long long px = static_cast<long long>(x) + bx;
            if (px < 0 || px >= width_) continue;
            uint8_t& p = pix[pixelIndex(px, py)];
            p = static_cast<uint8_t>((p ^ block.pixels[static_cast<size_t>(by) * block.width + bx]) &
                                     mask);
            drew = true;
        }
    }
    if (drew) touch();
}

}  // namespace zelt
