// Rounding of the drawing's coordinates to pixels.
#pragma once
#include <cmath>

namespace zelt {

// std::round (halves away from zero) without the library call for the
// values a page can show.
inline double roundHalfAway(double v) {
    if (!(v > -0x1p52 && v < 0x1p52)) return std::round(v);
    const double whole = static_cast<double>(static_cast<long long>(v));  // toward zero
    const double rest = v - whole;                                        // exact
    if (rest >= 0.5) return whole + 1;
    if (rest <= -0.5) return whole - 1;
    return std::copysign(whole, v);
}

}  // namespace zelt
