// DRAW: the turtle-graphics macro language.
//
//   U D L R E F G H [n]  move n pixels (default 1) up, down, left, right,
//                        up-right, down-right, down-left, up-left, drawing
//   M x,y                move to (x, y); with a sign before x ("M+4,-2") the
//                        move is relative
//   B                    prefix: the next move does not draw
//   N                    prefix: the next move draws and returns to its start
//   C n                  pen colour
//   TA n                 turn following moves n degrees counter-clockwise
//   A n                  turn following moves n quarter turns (TA 90 n)
//   S n                  scale moves to n / 4 pixels a step
//   P fill,border        flood fill from the current point
//
// Upper and lower case are the same; blanks and ";" separate commands and are
// otherwise ignored. Text it does not understand is skipped. The graphics
// point carries over from one macro to the next.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/Display.h"
#include "platform/PixelRound.h"

namespace zelt {

namespace {

class MacroReader {
public:
    explicit MacroReader(std::string_view text) : text_(text) {}

    bool done() const { return pos_ >= text_.size(); }
    char next() { return upper(text_[pos_++]); }
    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    char peek() {
        skipBlanks();
        if (done()) return '\0';
        return upper(text_[pos_]);
    }
    // An optional number with an optional sign; *signedOut tells whether a sign
    // was written (relative M).
    bool number(double& value, bool* signedOut = nullptr) {
        skipBlanks();
        size_t p = pos_;
        bool neg = false, hasSign = false;
        while (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
            if (text_[p] == '-') neg = !neg;
            hasSign = true;
            ++p;
            while (p < text_.size() && text_[p] == ' ') ++p;
        }
        double v = 0;
        bool digits = false;
        while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p]))) {
            v = v * 10 + (text_[p] - '0');
            if (v > 1e9) v = 1e9;
            digits = true;
            ++p;
        }
        if (p < text_.size() && text_[p] == '.') {
            ++p;
            double scale = 0.1;
            while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p]))) {
                v += (text_[p] - '0') * scale;
                scale /= 10;
                digits = true;
                ++p;
            }
        }
        if (!digits) return false;
        pos_ = p;
        value = neg ? -v : v;
        if (signedOut) *signedOut = hasSign;
        return true;
    }
    bool accept(char c) {
        if (peek() == c) {
            ++pos_;
            return true;
        }
        return false;
    }

private:
    // Commands are ASCII letters; other bytes stay as they are.
    static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

void Display::drawTo(double x, double y) {
    rawLine(gx_, gy_, x, y, static_cast<uint8_t>(drawColour_), 0xFFFF, false);
}

// Quarter turns move by whole pixels; other turns by the cosine and sine of
// the angle, counter-clockwise on the screen, whose y axis points down.
void Display::setDrawTurn(double degrees) {
    drawTurn_ = std::fmod(degrees, 360.0);
    const double q = drawTurn_ / 90.0;
    if (q == std::floor(q)) {
        const int quarter = (static_cast<int>(q) % 4 + 4) % 4;
        const int cs[4] = {1, 0, -1, 0};
        const int sn[4] = {0, 1, 0, -1};
        turnCos_ = cs[quarter];
        turnSin_ = sn[quarter];
    } else {
        const double a = drawTurn_ * std::numbers::pi / 180.0;
        turnCos_ = std::cos(a);
        turnSin_ = std::sin(a);
    }
}

void Display::drawMove(double dx, double dy, bool turn) {
    if (turn) {
        dx *= drawScale_;
        dy *= drawScale_;
        if (drawTurn_ != 0) {
            const double tx = dx * turnCos_ + dy * turnSin_;
            const double ty = -dx * turnSin_ + dy * turnCos_;
            dx = tx;
            dy = ty;
        }
    }
    // The end point to the nearest pixel, halves away from zero.
    const double ex = std::clamp(roundHalfAway(gx_ + dx), -1.0e6, 1.0e6);
    const double ey = std::clamp(roundHalfAway(gy_ + dy), -1.0e6, 1.0e6);
    if (recording_) recordMove(ex, ey, turn && dx == std::floor(dx) && dy == std::floor(dy));
    if (!moveOnly_) drawTo(ex, ey);
    if (!returnAfter_) {
        gx_ = ex;
        gy_ = ey;
    }
    moveOnly_ = false;
    returnAfter_ = false;
}

// Macros longer than this, and more kept macros than this, are not kept.
constexpr std::size_t kKeptMacroText = 160;
constexpr std::size_t kKeptMacros = 512;

// Draws a kept macro from its lines when it has been kept for this start
// state and all it touches lies on the page; otherwise makes ready to keep
// it while it is interpreted.
bool Display::drawKept(std::string_view macro) {
    recording_ = nullptr;
    if (macro.size() > kKeptMacroText) return false;
    macroKey_.assign(macro);
    macroKey_ += '\0';
    for (double v : {static_cast<double>(drawColour_), drawTurn_, drawScale_, static_cast<double>(mode_)})
        macroKey_.append(reinterpret_cast<const char*>(&v), sizeof v);
    const auto found = keptMacros_.find(macroKey_);
    if (found == keptMacros_.end()) {
        if (keptMacros_.size() >= kKeptMacros) keptMacros_.clear();
        recording_ = &keptMacros_[macroKey_];
        recordable_ = true;
        recordX_ = gx_;
        recordY_ = gy_;
        return false;
    }
    const KeptMacro& k = found->second;
    if (!k.keepable) return false;
    const long x = static_cast<long>(gx_), y = static_cast<long>(gy_);
    if (!(x + k.left >= 0 && x + k.right < width_ && y + k.top >= 0 && y + k.bottom < height_))
        return false;
    for (const KeptSegment& l : k.lines) onPageLine(x + l.x1, y + l.y1, x + l.x2, y + l.y2, l.colour);
    gx_ += k.endX;
    gy_ += k.endY;
    drawColour_ = k.endColour;
    if (drawTurn_ != k.endTurn) setDrawTurn(k.endTurn);
    drawScale_ = k.endScale;
    return true;
}

// Notes a move of the macro being kept: its line, and the extent of the
// points it visits. A move that is not by whole pixels spoils the keeping.
void Display::recordMove(double ex, double ey, bool whole) {
    if (!whole || std::fabs(ex - recordX_) > 4000 || std::fabs(ey - recordY_) > 4000) {
        recordable_ = false;
        return;
    }
    KeptMacro& k = *recording_;
    const int x1 = static_cast<int>(gx_ - recordX_), y1 = static_cast<int>(gy_ - recordY_);
    const int x2 = static_cast<int>(ex - recordX_), y2 = static_cast<int>(ey - recordY_);
    k.left = std::min({k.left, x1, x2});
    k.right = std::max({k.right, x1, x2});
    k.top = std::min({k.top, y1, y2});
    k.bottom = std::max({k.bottom, y1, y2});
    if (!moveOnly_)
        k.lines.push_back({static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                           static_cast<int16_t>(y2), static_cast<uint8_t>(drawColour_)});
}

void Display::draw(std::string_view macro) {
    if (graphicsOff()) return;
    if (drawKept(macro)) return;
    MacroReader in(macro);
    moveOnly_ = false;
    returnAfter_ = false;
    while (!in.done()) {
        const char c = in.next();
        double n = 0;
        switch (c) {
            case 'B': moveOnly_ = true; break;
            case 'N': returnAfter_ = true; break;
            case 'U': case 'D': case 'L': case 'R':
            case 'E': case 'F': case 'G': case 'H': {
                if (!in.number(n)) n = 1;
                double ux = 0, uy = 0;
                switch (c) {
                    case 'U': uy = -1; break;
                    case 'D': uy = 1; break;
                    case 'L': ux = -1; break;
                    case 'R': ux = 1; break;
                    case 'E': ux = 1; uy = -1; break;
                    case 'F': ux = 1; uy = 1; break;
                    case 'G': ux = -1; uy = 1; break;
                    case 'H': ux = -1; uy = -1; break;
                }
                drawMove(ux * n, uy * n, true);
                break;
            }
            case 'M': {
                double x = 0, y = 0;
                bool relative = false;
                if (!in.number(x, &relative)) break;
                in.accept(',');
                if (!in.number(y)) y = 0;
                if (relative) {
                    drawMove(x, y, true);
                } else {
                    long px, py;
                    toPixel(x, px);
                    toPixel(y, py);
                    recordable_ = false;
                    drawMove(static_cast<double>(px) - gx_, static_cast<double>(py) - gy_, false);
                }
                break;
            }
            case 'C':
                if (in.number(n)) drawColour_ = mapColour(static_cast<int>(n));
                break;
            case 'T':
                if (in.accept('A') && in.number(n)) setDrawTurn(n);
                break;
            case 'A':
                if (in.number(n)) setDrawTurn(90.0 * (static_cast<int>(n) % 4));
                break;
            case 'S':
                if (in.number(n)) drawScale_ = n > 0 ? n / 4.0 : 1.0;
                break;
            case 'P': {
                double fill = 0, border = -1;
                if (!in.number(fill)) break;
                recordable_ = false;
                if (in.accept(',')) in.number(border);
                paint(gx_, gy_, static_cast<int>(fill),
                      border < 0 ? static_cast<int>(fill) : static_cast<int>(border));
                break;
            }
            default: break;  // blanks, ";" and anything not understood
        }
    }
    moveOnly_ = false;
    returnAfter_ = false;
    if (recording_) {
        KeptMacro& k = *recording_;
        recording_ = nullptr;
        if (!recordable_) {
            k = KeptMacro{};
            k.keepable = false;
            return;
        }
        k.endX = static_cast<int>(gx_ - recordX_);
        k.endY = static_cast<int>(gy_ - recordY_);
        k.endColour = drawColour_;
        k.endTurn = drawTurn_;
        k.endScale = drawScale_;
    }
}

}  // namespace zelt
