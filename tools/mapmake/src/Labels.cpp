#include "Labels.h"

#include <cmath>

namespace mapmake {

double citySize(double population, bool capital) {
    double s = 8;
    if (population > 0) s = std::pow(2.0, std::round(std::log2(population / 1000.0)));
    s = std::clamp(s, 8.0, 4096.0);
    return capital ? 2 * s : s;
}

int shownLength(const std::string& text) {
    if (text.size() >= 3 && text[2] == '_') return static_cast<int>(text.size()) - 3;
    return static_cast<int>(text.size());
}

double regionShowRange(double widthDeg, double heightDeg, double lat, int textLength, double maxRange,
                       double minRange) {
    double textPx = 8.0 * std::max(textLength, 1);
    double byWidth = widthDeg * 10000.0 * kXAspect * cosDeg(lat) / textPx;
    double byHeight = heightDeg * 10000.0 / 14.0;
    double r = std::min(byWidth, byHeight);
    if (r < minRange) return 0;
    r = std::pow(2.0, std::floor(std::log2(r)));
    return std::min(r, maxRange);
}

namespace {

// Do two labels overlap on the screen at this range? Each text ends at its
// point and fills one text row; two cells are kept free between them.
bool overlap(const LabelCandidate& a, const PlacedLabel& b, double range) {
    double ppd = pixelsPerDegree(range);
    double xa = kXAspect * cosDeg(a.pos.lat);
    double dx = (b.pos.lon - a.pos.lon) * ppd * xa;
    double dy = (a.pos.lat - b.pos.lat) * ppd;
    if (std::fabs(dy) >= 14) return false;
    double aw = 8.0 * shownLength(a.text), bw = 8.0 * shownLength(b.text);
    const double pad = 16;   // two text cells between labels: one would read as a blank
    // a spans [-aw, 0], b spans [dx - bw, dx]
    return dx - bw < pad && -aw < dx + pad;
}

}  // namespace

std::vector<PlacedLabel> placeLabels(std::vector<LabelCandidate> cands, int maxLabels, double minRange) {
    // From the largest show range down, which for cities is population order
    // (a capital, whose size is doubled, among the places of that size); among
    // equal ranges region names go before or after the cities, as asked, and
    // the larger place or region first.
    auto tie = [](const LabelCandidate& c) { return c.region ? (c.beforeCities ? 0 : 2) : 1; };
    std::stable_sort(cands.begin(), cands.end(), [&](const LabelCandidate& a, const LabelCandidate& b) {
        if (a.showRange != b.showRange) return a.showRange > b.showRange;
        if (tie(a) != tie(b)) return tie(a) < tie(b);
        return a.priority > b.priority;
    });
    std::vector<PlacedLabel> kept;
    std::vector<double> keptRange;
    auto clashes = [&](const LabelCandidate& c) {
        for (size_t k = 0; k < kept.size(); ++k)
            if (overlap(c, kept[k], std::min(c.showRange, keptRange[k]))) return true;
        return false;
    };
    for (LabelCandidate& c : cands) {
        if (static_cast<int>(kept.size()) >= maxLabels) break;
        if (c.text.empty()) continue;
        while (c.showRange >= minRange && clashes(c)) {
            if (c.region) {
                // A region name may move a row or two up or down to make room.
                bool moved = false;
                for (double rows : {1.0, -1.0, 2.0, -2.0}) {
                    LabelCandidate m = c;
                    m.pos.lat -= rows * 14.0 / pixelsPerDegree(c.showRange);
                    if (!clashes(m)) { c = m; moved = true; break; }
                }
                if (moved) break;
            }
            c.showRange /= 2;
        }
        if (c.showRange < minRange) continue;
        PlacedLabel p;
        p.text = c.text;
        p.pos = c.pos;
        p.region = c.region;
        p.size = c.region ? 2 * c.showRange : c.showRange;
        kept.push_back(p);
        keptRange.push_back(c.showRange);
    }
    return kept;
}

}  // namespace mapmake
