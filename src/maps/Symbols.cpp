// DrawSymbol: runs the glyph of a symbol (maps/Glyphs.h) at its anchor pixel,
// with the accent colours of the symbol colour, the turning to the course,
// the overlay character written on the glyph, and the shapes that depend on
// the map range (range boxes, range ring, text frame) or on the caller's
// second corner (area objects).
#include "maps/Symbols.h"

#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "maps/Glyphs.h"
#include "platform/Display.h"

namespace zelt {

namespace {

// A command letter followed by a whole number ("c12", "TA-90").
std::string numbered(std::string_view command, long n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    std::string out(command);
    out.append(digits, end);
    return out;
}

// The accent colour commands and the turning prefix of one drawing.
struct Accents {
    std::string red, white, yellow, own, turned;
    double turn = 0;  // degrees, 0 to -360
};

Accents makeAccents(int colour, double course) {
    Accents a;
    if (colour == 8) {
        a.red = a.white = a.yellow = "c8";
    } else {
        a.red = "c12";
        a.white = colour == 14 ? "c14" : "c15";
        a.yellow = "c14";
    }
    a.own = numbered("c", colour);
    double turn = basicInt(-course);
    if (!(turn <= 0 && turn >= -360)) turn = 0;  // also a course that is not a number
    a.turn = turn;
    // The printed form of the whole number: a blank before a value that is not negative.
    a.turned = numbered(turn < 0 ? "TA" : "TA ", static_cast<long>(turn));
    return a;
}

// Runs a macro of the table with its accent words replaced.
void runMacro(Display& d, const char* text, const Accents& a, std::string& buf) {
    buf.clear();
    for (const char* p = text; *p; ++p) {
        if (*p != '{') {
            const char* plain = p;
            while (p[1] && p[1] != '{') ++p;
            buf.append(plain, static_cast<std::size_t>(p - plain + 1));
            continue;
        }
        const char* close = p;
        while (*close && *close != '}') ++close;
        const std::string_view word(p + 1, static_cast<std::size_t>(close - p - 1));
        if (word == "red") buf += a.red;
        else if (word == "white") buf += a.white;
        else if (word == "yellow") buf += a.yellow;
        else if (word == "own") buf += a.own;
        else if (word == "turned") buf += a.turned;
        if (!*close) break;
        p = close;
    }
    d.draw(buf);
}

// Which steps of the glyph an overlay character in the table position keeps.
enum class Part { All, WhiteStep, FirstTwo, FirstMacro, YellowAndRing };

bool hasWhiteStep(const Glyph* g) {
    if (!g) return false;
    for (int i = 0; i < g->count; ++i)
        if (g->steps[static_cast<std::size_t>(i)].carries("{white}")) return true;
    return false;
}

// A glyph's fill from (sx, sy) in the fill colour up to the border colour,
// as PAINT fills (every pixel 4-connected to the start that is not of the
// border colour), kept to the glyph: when the area would reach beyond
// kGlyphReach pixels of the anchor (ax, ay) nothing is filled. A turned
// outline whose rounded corners leave a gap would otherwise let the fill run
// over the whole map. The page edges bound the area like a border.
constexpr int kGlyphReach = 28;

void glyphFill(Display& d, double sx, double sy, int fill, int border, double ax, double ay) {
    constexpr int side = 2 * kGlyphReach + 1;
    const double fx = std::nearbyint(sx), fy = std::nearbyint(sy);
    const double cx = std::nearbyint(ax), cy = std::nearbyint(ay);
    if (!(std::fabs(fx - cx) < kGlyphReach && std::fabs(fy - cy) < kGlyphReach)) return;
    const int w = d.width(), h = d.height();
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    if (x0 < 0 || y0 < 0 || x0 >= w || y0 >= h) return;
    const int ox = static_cast<int>(cx) - kGlyphReach, oy = static_cast<int>(cy) - kGlyphReach;
    // Colours as the page stores them.
    const auto stored = [&](int c) { return d.mode() == 2 ? (c != 0 ? 1 : 0) : (c & 15); };
    const int b = stored(border);
    const uint8_t* page = d.pagePixels(d.activePage());
    auto at = [&](int x, int y) { return static_cast<int>(page[static_cast<std::size_t>(y) * w + x]); };
    if (at(x0, y0) == b) return;

    struct Pixel {
        int16_t x, y;
    };
    // Scan lines: each run of open pixels is found whole, the rows above and
    // below seeded from it. Runs are drawn only when the whole area is known.
    struct Run {
        int16_t y, left, right;
    };
    struct Seed {
        int16_t x, y;
    };
    std::bitset<side * side> seen;
    Run runs[side * side];
    Seed seeds[side * side * 2];
    std::size_t runCount = 0, top = 0;
    auto open = [&](int x, int y) {
        return at(x, y) != b && !seen.test(static_cast<std::size_t>((y - oy) * side + (x - ox)));
    };
    seeds[top++] = {static_cast<int16_t>(x0), static_cast<int16_t>(y0)};
    while (top > 0) {
        const Seed sd = seeds[--top];
        if (!open(sd.x, sd.y)) continue;
        int left = sd.x, right = sd.x;
        while (left > 0 && at(left - 1, sd.y) != b) --left;
        while (right < w - 1 && at(right + 1, sd.y) != b) ++right;
        if (left < ox || right >= ox + side) return;  // the area leaks
        const std::size_t row = static_cast<std::size_t>((sd.y - oy) * side - ox);
        for (int x = left; x <= right; ++x) seen.set(row + static_cast<std::size_t>(x));
        runs[runCount++] = {sd.y, static_cast<int16_t>(left), static_cast<int16_t>(right)};
        for (int ny : {sd.y - 1, sd.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                if (at(x, ny) == b) {
                    inRun = false;
                    continue;
                }
                if (ny < oy || ny >= oy + side) return;  // the area leaks
                if (!inRun && !seen.test(static_cast<std::size_t>((ny - oy) * side + (x - ox)))) {
                    if (top + 1 >= std::size(seeds)) return;
                    seeds[top++] = {static_cast<int16_t>(x), static_cast<int16_t>(ny)};
                }
                inRun = true;
            }
        }
    }
    // PAINT leaves the graphics point and the drawing colour as they were.
    const double gx = d.graphicsX(), gy = d.graphicsY();
    const int pen = d.drawColour();
    for (std::size_t i = 0; i < runCount; ++i) d.line(runs[i].left, runs[i].y, runs[i].right, runs[i].y, fill);
    d.setGraphicsPoint(gx, gy);
    d.draw(numbered("c", pen));
}

// The corridor of an area line: a dashed outline half the width either
// side of the line.
void drawCorridor(Display& d, int colour, double x2, double y2, double x, double y, double halfWidth) {
    constexpr double k = 1.2190475;
    double t = std::atan(k * (y2 - y) / (x - x2));
    if (std::isnan(t)) t = 0;  // both corners on one pixel
    const double dx = std::sin(t) * halfWidth * k;
    const double dy = std::cos(t) * halfWidth / k;
    const uint16_t dashes = 0x00FF;
    d.line(x2 + dx, y2 + dy, x + dx, y + dy, colour, LineForm::Line, dashes);
    d.line(x + dx, y + dy, x - dx, y - dy, colour, LineForm::Line, dashes);
    d.line(x - dx, y - dy, x2 - dx, y2 - dy, colour, LineForm::Line, dashes);
    d.line(x2 - dx, y2 - dy, x2 + dx, y2 + dy, colour, LineForm::Line, dashes);
}

// The area object shapes: v = 10 x colour + shape, second corner (x2, y2).
void drawArea(Display& d, int v, double x2, double y2, double x, double y, double halfWidth) {
    const int shape = v % 10;
    const int colour = static_cast<int>(basicInt((v - shape) / 10.0));
    switch (shape) {
        case 0:
        case 5:
            d.circle(x, y, std::fabs(x2 - x), colour);
            // The anchor pixel already has the colour, and a fill that starts on
            // its own colour stops at once: the filled ring is filled from the
            // pixel above the anchor.
            if (shape == 5 && std::fabs(x2 - x) >= 2) d.paint(x, y - 1, colour);
            break;
        case 1:
        case 6:
            d.line(x2, y2, x, y, colour);
            break;
        case 3:
        case 8:
            d.line(x2, y2, x, y, colour);
            d.line(x2, y2, 2 * x2 - x, y, colour);
            d.line(2 * x2 - x, y, x, y, colour);
            if (shape == 8) d.paint(x2, y - (y - y2) / 2, colour);
            break;
        case 4:
            d.line(x2, y2, x, y, colour, LineForm::Box);
            break;
        case 9:
            d.line(x2, y2, x, y, colour, LineForm::BoxFill);
            break;
        default:
            break;  // shapes 2 and 7 have no outline
    }
    if (halfWidth != 0) drawCorridor(d, colour, x2, y2, x, y, halfWidth);
}

// The numbered circles and boxes of the primary table are the alternate
// "0" circle and "A" box with the code as their overlay character.
void numberedAsOverlay(char& table, char& code) {
    static constexpr std::string_view kNumbered = "0123456789BDEFIJ";
    if (table == '/' && oneOf(kNumbered, code)) {
        table = code;
        code = kNumbered.find(code) < 9 ? '0' : 'A';
    }
}

// The glyph a symbol draws and which of its steps.
struct GlyphChoice {
    const Glyph* glyph = nullptr;
    Part part = Part::All;
};

// Overlay tables (neither "/" nor "\\") borrow the glyph of one table or the
// other by the code, some of them only in part.
GlyphChoice chooseGlyph(char table, char code) {
    if (table == '/') return {findGlyph(code, false)};
    if (table == '\\') return {findGlyph(code, true)};
    if (oneOf("#&0>AW^nsuv", code)) return {findGlyph(code, true)};
    if (oneOf("\"'-:;<CGNSV[bdfgjlmo", code)) return {findGlyph(code, false)};
    if (oneOf("$9?HRXrtw", code)) {
        const Glyph* g = findGlyph(code, false);
        if (!hasWhiteStep(g)) g = findGlyph(code, true);
        return {g, Part::WhiteStep};
    }
    if (code == '+') return {findGlyph(code, true), Part::FirstTwo};
    if (code == 'P') return {findGlyph(code, false), Part::FirstMacro};
    if (code == 'U') return {findGlyph(code, true), Part::YellowAndRing};
    if (!oneOf("BDEFIJT`ep", code)) return {findGlyph(code, true)};
    return {};
}

bool hasTurnedStep(const Glyph& g) {
    for (int i = 0; i < g.count; ++i)
        if (g.steps[static_cast<std::size_t>(i)].carries("{turned}")) return true;
    return false;
}

// Which steps of a glyph are drawn, step by step in their order.
struct StepFilter {
    Part part;
    bool macroSeen = false, yellowSeen = false, ringSeen = false;

    bool operator()(int i, const GlyphStep& s) {
        switch (part) {
            case Part::All: return true;
            case Part::WhiteStep: return s.carries("{white}");
            case Part::FirstTwo: return i < 2;
            case Part::FirstMacro:
                if (s.kind != GlyphKind::Macro || macroSeen) return false;
                macroSeen = true;
                return true;
            case Part::YellowAndRing:
                if (s.kind == GlyphKind::Ring && !ringSeen) {
                    ringSeen = true;
                    return true;
                }
                if (s.carries("{yellow}") && !yellowSeen) {
                    yellowSeen = true;
                    return true;
                }
                return false;
        }
        return false;
    }
};

// What the steps of one symbol drawing share.
struct GlyphRun {
    Station& st;
    Display& d;
    const SymbolDrawing& s;
    Accents accents;
    int symColour;
    int overlay;          // the overlay font line, -1 for none
    bool skewed = false;  // the glyph has a turned step
    std::string buf{};    // the macro text with its accents

    int colourOf(int c) const {
        if (c == kSymbolColour) return symColour;
        if (c == kCurrentColour) return d.drawColour();
        return c;
    }
};

// Outlines drawn upright or in quarter turns are closed; a fill after other
// turns, or up to an edge of another colour, is filled by glyphFill, which
// keeps it to the glyph.
void fillStep(GlyphRun& r, const GlyphStep& step, int c) {
    const double x = r.s.x + step.dx, y = r.s.y + step.dy;
    const int edge = step.edge == kNoEdge ? c : r.colourOf(step.edge);
    if (edge == c && !(r.skewed && std::fmod(r.accents.turn, 90) != 0))
        r.d.paint(x, y, c, edge);
    else
        glyphFill(r.d, x, y, c, edge, r.s.x, r.s.y);
}

void overlayStep(GlyphRun& r) {
    if (r.overlay < 0) return;
    const std::string& line = r.st.exec.charNames[static_cast<std::size_t>(r.overlay)];
    if (line.empty()) return;
    r.d.psetDefault(r.s.x + 1, r.s.y);
    r.d.draw("c0b" + line);
}

// The shapes that grow as the map range shrinks.
void rangeStep(GlyphRun& r, GlyphKind kind) {
    const double range = r.st.settings.range;
    const double x = r.s.x, y = r.s.y;
    const int c = r.symColour;
    switch (kind) {
        case GlyphKind::RangeBoxG: {
            const double l = 512 / range;
            r.d.line(x - l, y - 0.6 * l, x + l, y + 0.55 * l, c, LineForm::Box);
            break;
        }
        case GlyphKind::RangeBoxQ: {
            const double l = 8192 / range;
            r.d.line(x - 2 * l, y - 0.6 * l, x + l, y + 0.55 * l, c, LineForm::Box);
            break;
        }
        case GlyphKind::RangeRing: {
            const double l = range > 64 ? 32768 / range : 32760;
            r.d.circle(x + 0.6 * l, y - 0.2 * l, l, c);
            break;
        }
        case GlyphKind::TextFrame:
            if (range < 64) {
                r.d.pset(8 * basicInt(x / 8 + 0.501), 14 * basicInt(y / 14 + 0.501), c);
                r.d.draw("l2u16r28d16l27");
            }
            break;
        default:
            break;
    }
}

void drawStep(GlyphRun& r, const GlyphStep& step) {
    Display& d = r.d;
    const double x = r.s.x, y = r.s.y;
    const int c = r.colourOf(step.colour);
    switch (step.kind) {
        case GlyphKind::Macro:
            runMacro(d, step.text, r.accents, r.buf);
            break;
        case GlyphKind::Ring: {
            const double aspect = step.circleAspect ? 0.75 / r.st.exec.yAspect : step.aspect;
            d.circle(x + step.dx, y + step.dy, step.r, c, Display::noAngle, Display::noAngle, aspect);
            break;
        }
        case GlyphKind::Arc:
            d.circle(x + step.dx, y + step.dy, step.r, c, step.start, step.end);
            break;
        case GlyphKind::Fill:
            fillStep(r, step, c);
            break;
        case GlyphKind::FilledBox:
            d.line(x + step.dx, y + step.dy, x + step.dx2, y + step.dy2, c, LineForm::BoxFill);
            break;
        case GlyphKind::Dot:
            d.pset(x + step.dx, y + step.dy, c);
            break;
        case GlyphKind::Overlay:
            overlayStep(r);
            break;
        case GlyphKind::Font:
            d.draw(r.st.exec.charNames[static_cast<std::size_t>(step.font)]);
            break;
        case GlyphKind::RangeBoxG:
        case GlyphKind::RangeBoxQ:
        case GlyphKind::RangeRing:
        case GlyphKind::TextFrame:
            rangeStep(r, step.kind);
            break;
        case GlyphKind::AreaObject:
            drawArea(d, r.s.colour, r.s.x2, r.s.y2, x, y, r.s.halfWidth);
            break;
    }
}

}  // namespace

int overlayIndex(char table) {
    if (table == '\\') return 0;
    if (table >= '1' && table <= '9') return table - '0';
    if (table == '0') return 10;
    if (table >= 'A' && table <= 'Z') return 11 + (table - 'A');
    return -1;
}

void DrawSymbol(Station& st, const SymbolDrawing& s) {
    Display& d = st.platform.display;
    char table = s.symbol.size() > 0 ? s.symbol[0] : ' ';
    char code = s.symbol.size() > 1 ? s.symbol[1] : ' ';
    const bool area = table == '\\' && code == 'l';
    const int symColour = area ? static_cast<int>(basicInt((s.colour - s.colour % 10) / 10.0)) : s.colour;
    numberedAsOverlay(table, code);
    GlyphRun run{st, d, s, makeAccents(symColour, s.course), symColour,
                 (table == '/' && code == '&') ? 17 : overlayIndex(table)};

    d.pset(s.x, s.y, symColour);
    const GlyphChoice choice = chooseGlyph(table, code);
    if (choice.glyph) {
        run.skewed = hasTurnedStep(*choice.glyph);
        StepFilter keep{choice.part};
        for (int i = 0; i < choice.glyph->count; ++i) {
            const GlyphStep& step = choice.glyph->steps[static_cast<std::size_t>(i)];
            if (keep(i, step)) drawStep(run, step);
        }
    }
    d.draw("TA0");
}

}  // namespace zelt
