// CIRCLE: circles, ellipses by aspect ratio, and arcs between two angles.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Display.h"

namespace zelt {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Offsets beyond this are off any page; they are never turned into integers.
constexpr double kFarOffset = 1.0e7;

// The angle of an offset from the centre, counter-clockwise with y up, in
// [0, 2 pi), measured on the circle the ellipse was squeezed from.
double angleOf(double dx, double dy, double rx, double ry) {
    double a = std::atan2(-dy * rx, dx * ry);
    if (a < 0) a += kTwoPi;
    return a;
}

bool inArc(double a, double start, double end) {
    constexpr double eps = 1e-9;
    if (start <= end) return a >= start - eps && a <= end + eps;
    return a >= start - eps || a <= end + eps;  // wraps through 0
}

}  // namespace

// Draws the outline of the ellipse with radii rx, ry about the pixel (cx, cy).
// Every page row crossed gives the two points at that row, every page column
// the two points at that column; together they make a closed outline whose
// cost depends on the page size, not on the radius.
void Display::ellipse(double cx, double cy, double rx, double ry, uint8_t colour, bool arc,
                      double start, double end) {
    uint8_t* pix = pages_[active_].pixels.data();
    bool drew = false;
    auto put = [&](double ox, double oy) {
        if (std::fabs(ox) > kFarOffset || std::fabs(oy) > kFarOffset) return;
        const double fx = cx + ox, fy = cy + oy;
        if (fx < -0.5 || fy < -0.5 || fx >= width_ - 0.5 || fy >= height_ - 0.5) return;
        const long px = static_cast<long>(roundHalfAway(fx)), py = static_cast<long>(roundHalfAway(fy));
        if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
        if (arc && !inArc(angleOf(static_cast<double>(px) - cx, static_cast<double>(py) - cy, rx, ry),
                          start, end))
            return;
        pix[static_cast<size_t>(py) * width_ + px] = colour;
        drew = true;
    };

    if (rx < 0.5 && ry < 0.5) {
        put(0, 0);
    } else {
        // Rows: dy from -ry to ry, limited to the page.
        const double rowFirst = std::max(-std::floor(ry), -cy);
        const double rowLast = std::min(std::floor(ry), (height_ - 1) - cy);
        for (double dy = rowFirst; dy <= rowLast; dy += 1) {
            const double t = ry > 0 ? dy / ry : 0;
            const double ox = rx * std::sqrt(std::max(0.0, 1 - t * t));
            const double rounded = roundHalfAway(ox);
            put(rounded, dy);
            put(-rounded, dy);
        }
        // Columns: dx from -rx to rx, limited to the page.
        const double colFirst = std::max(-std::floor(rx), -cx);
        const double colLast = std::min(std::floor(rx), (width_ - 1) - cx);
        for (double dx = colFirst; dx <= colLast; dx += 1) {
            const double t = rx > 0 ? dx / rx : 0;
            const double oy = ry * std::sqrt(std::max(0.0, 1 - t * t));
            const double rounded = roundHalfAway(oy);
            put(dx, rounded);
            put(dx, -rounded);
        }
    }
    if (drew) touch();
}

void Display::circle(double x, double y, double r, int colour, double start, double end,
                     double aspect) {
    if (graphicsOff()) return;
    long px, py;
    if (!toPixel(x, px) || !toPixel(y, py)) return;
    if (std::isnan(r) || r < 0) return;
    const uint8_t c = mapColour(colour);
    drawColour_ = c;
    gx_ = static_cast<double>(px);
    gy_ = static_cast<double>(py);
    if (!(aspect > 0) || std::isinf(aspect)) aspect = defaultAspect();
    r = std::min(r, 1.0e12);
    // Below 1 the aspect shrinks the vertical radius, above 1 the horizontal.
    const double rx = aspect < 1 ? r : r / aspect;
    const double ry = aspect < 1 ? r * aspect : r;
    const double cx = static_cast<double>(px), cy = static_cast<double>(py);

    const bool hasStart = start != noAngle && !std::isnan(start);
    const bool hasEnd = end != noAngle && !std::isnan(end);
    if (!hasStart && !hasEnd) {
        ellipse(cx, cy, rx, ry, c, false, 0, 0);
        return;
    }
    // A negative angle also draws the radius line to that end of the arc.
    auto normal = [](double a, bool& radius) {
        radius = a < 0;
        a = std::fabs(a);
        if (std::isinf(a)) a = 0;
        a = std::fmod(a, kTwoPi);
        return a;
    };
    bool startRadius = false, endRadius = false;
    const double a1 = hasStart ? normal(start, startRadius) : 0;
    const double a2 = hasEnd ? normal(end, endRadius) : kTwoPi;
    ellipse(cx, cy, rx, ry, c, true, a1, a2);
    auto radiusLine = [&](double a) {
        const double ex = cx + rx * std::cos(a);
        const double ey = cy - ry * std::sin(a);
        rawLine(cx, cy, std::round(ex), std::round(ey), c, 0xFFFF, false);
    };
    if (startRadius) radiusLine(a1);
    if (endRadius) radiusLine(a2);
}

}  // namespace zelt
