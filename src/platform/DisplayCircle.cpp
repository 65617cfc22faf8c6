// CIRCLE: circles, ellipses by aspect ratio, and arcs between two angles.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Display.h"
#include "platform/PixelRound.h"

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

namespace {

// The points of an ellipse outline with radii rx, ry about the origin: every
// row dy from rowFirst to rowLast gives the two points at that row, every
// column dx from colFirst to colLast the two points at that column.
template <class Put>
void outlinePoints(double rx, double ry, double rowFirst, double rowLast, double colFirst,
                   double colLast, Put put) {
    for (double dy = rowFirst; dy <= rowLast; dy += 1) {
        const double t = ry > 0 ? dy / ry : 0;
        const double ox = rx * std::sqrt(std::max(0.0, 1 - t * t));
        const double rounded = roundHalfAway(ox);
        put(rounded, dy);
        put(-rounded, dy);
    }
    for (double dx = colFirst; dx <= colLast; dx += 1) {
        const double t = rx > 0 ? dx / rx : 0;
        const double oy = ry * std::sqrt(std::max(0.0, 1 - t * t));
        const double rounded = roundHalfAway(oy);
        put(dx, rounded);
        put(dx, -rounded);
    }
}

// Radii up to this are kept as lists of points.
constexpr double kKeptRadius = 64;

}  // namespace

const Display::Outline& Display::keptOutline(double rx, double ry) {
    for (const Outline& o : outlines_)
        if (o.rx == rx && o.ry == ry) return o;
    Outline& o = outlines_[static_cast<size_t>(nextOutline_)];
    nextOutline_ = (nextOutline_ + 1) % static_cast<int>(outlines_.size());
    o.rx = rx;
    o.ry = ry;
    o.points.clear();
    o.left = o.top = 0;
    o.right = o.bottom = 0;
    outlinePoints(rx, ry, -std::floor(ry), std::floor(ry), -std::floor(rx), std::floor(rx),
                  [&](double ox, double oy) {
                      const int x = static_cast<int>(ox), y = static_cast<int>(oy);
                      o.points.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
                      o.left = std::min(o.left, x);
                      o.right = std::max(o.right, x);
                      o.top = std::min(o.top, y);
                      o.bottom = std::max(o.bottom, y);
                  });
    return o;
}

// Draws the outline of the ellipse with radii rx, ry about the pixel (cx, cy).
// Every page row crossed gives the two points at that row, every page column
// the two points at that column; together they make a closed outline whose
// cost depends on the page size, not on the radius. A small whole outline
// that lies on the page is drawn from its kept list of points, which are
// exactly the points the rows and columns give.
void Display::ellipse(double cx, double cy, double rx, double ry, uint8_t colour, bool arc,
                      double start, double end) {
    uint8_t* pix = pages_[active_].pixels.data();
    if (!arc && (rx >= 0.5 || ry >= 0.5) && rx <= kKeptRadius && ry <= kKeptRadius) {
        const Outline& o = keptOutline(rx, ry);
        const long x = static_cast<long>(cx), y = static_cast<long>(cy);
        if (static_cast<double>(x) == cx && static_cast<double>(y) == cy && x + o.left >= 0 && x + o.right < width_ && y + o.top >= 0 && y + o.bottom < height_) {
            for (const auto& [ox, oy] : o.points)
                pix[pixelIndex(x + ox, y + oy)] = colour;
            touch();
            return;
        }
    }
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
        pix[pixelIndex(px, py)] = colour;
        drew = true;
    };

    if (rx < 0.5 && ry < 0.5) {
        put(0, 0);
    } else {
        // Rows and columns limited to the page.
        outlinePoints(rx, ry, std::max(-std::floor(ry), -cy), std::min(std::floor(ry), (height_ - 1) - cy),
                      std::max(-std::floor(rx), -cx), std::min(std::floor(rx), (width_ - 1) - cx), put);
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
