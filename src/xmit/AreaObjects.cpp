/*
 * Builds the fixed-width text of an area object: extents, type and colour are worked out
 * separately, and areaField joins them without checking the type or colour.
 */
#include "xmit/AreaObjects.h"

#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"

namespace zelt {

namespace {

std::string twoDigitExtent(int n) {
    if (n < 0) n = 0;
    if (n > kMaxAreaExtent) n = kMaxAreaExtent;
    return twoDigits(n);
}

}  // namespace

int areaExtent(double degrees) {
    const double d = std::fabs(degrees);
    if (!std::isfinite(d)) return kMaxAreaExtent;
    // The + 1 makes zero degrees give 1; one degree gives sqrt(1501) = 38.7, so 38.
    const double n = std::floor(std::sqrt(d * 1500 + 1));
    // Comparing before the cast keeps a huge value from overflowing int.
    return n >= kMaxAreaExtent ? kMaxAreaExtent : static_cast<int>(n);
}

char areaType(char letter, bool filled, bool lineWest) {
    switch (letter) {
        case 'B': return filled ? '9' : '4';
        case 'C': return filled ? '5' : '0';
        case 'T': return filled ? '8' : '3';
        case 'L': return lineWest ? '6' : '1';
        default: return 0;
    }
}

std::string areaColour(std::string_view answer) {
    const std::string a = trim(answer);
    if (a.empty()) return "/5";
    // Leading zeros count towards the length: "07" becomes "/7", but "007" is refused.
    if (!allDigits(a) || a.size() > 2) return "";
    const int c = static_cast<int>(val(a));
    if (c > 15) return "";
    return c < 10 ? "/" + std::to_string(c) : std::to_string(c);
}

std::string areaField(char type, int latExtent, std::string_view colour, int lonExtent) {
    return std::string(1, type) + twoDigitExtent(latExtent) + fit(colour, 2) + twoDigitExtent(lonExtent);
}

std::string halfWidthPrefix(std::string_view answer, bool& ok) {
    const std::string a = trim(answer);
    ok = true;
    if (a.empty()) return "";
    if (!allDigits(a) || a.size() > 3) {
        ok = false;
        return "";
    }
    // At most three digits get here, so the zero count can't go negative: "25" becomes "{025}".
    return "{" + std::string(3 - a.size(), '0') + a + "}";
}

}  // namespace zelt
