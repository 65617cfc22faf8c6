#include "Labels.h"

#include <cmath>
#include <queue>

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

struct Queued {
    LabelCandidate c;
    size_t order;
    bool operator<(const Queued& o) const {   // the queue pops the largest
        if (c.showRange != o.c.showRange) return c.showRange < o.c.showRange;
        if (c.region != o.c.region) return !c.region;
        if (c.priority != o.c.priority) return c.priority < o.c.priority;
        return order > o.order;
    }
};

// Do two labels overlap on the screen at this range? Each text ends at its
// point and fills one text row; a cell is kept free between them.
bool overlap(const LabelCandidate& a, const PlacedLabel& b, double bRange, double range) {
    (void)bRange;
    double ppd = pixelsPerDegree(range);
    double xa = kXAspect * cosDeg(a.pos.lat);
    double dx = (b.pos.lon - a.pos.lon) * ppd * xa;
    double dy = (a.pos.lat - b.pos.lat) * ppd;
    if (std::fabs(dy) >= 14) return false;
    double aw = 8.0 * shownLength(a.text), bw = 8.0 * shownLength(b.text);
    const double pad = 8;   // one text cell between two labels
    // a spans [-aw, 0], b spans [dx - bw, dx]
    return dx - bw < pad && -aw < dx + pad;
}

}  // namespace

std::vector<PlacedLabel> placeLabels(std::vector<LabelCandidate> cands, int maxLabels, double minRange) {
    std::priority_queue<Queued> q;
    for (size_t i = 0; i < cands.size(); ++i)
        if (cands[i].showRange >= minRange && !cands[i].text.empty()) q.push({std::move(cands[i]), i});
    std::vector<PlacedLabel> kept;
    std::vector<double> keptRange;
    while (!q.empty() && static_cast<int>(kept.size()) < maxLabels) {
        Queued item = q.top();
        q.pop();
        bool clash = false;
        for (size_t k = 0; k < kept.size(); ++k) {
            double r = std::min(item.c.showRange, keptRange[k]);
            if (overlap(item.c, kept[k], keptRange[k], r)) { clash = true; break; }
        }
        if (clash) {
            item.c.showRange /= 2;
            if (item.c.showRange >= minRange) q.push(std::move(item));
            continue;
        }
        PlacedLabel p;
        p.text = item.c.text;
        p.pos = item.c.pos;
        p.region = item.c.region;
        p.size = item.c.region ? 2 * item.c.showRange : item.c.showRange;
        kept.push_back(p);
        keptRange.push_back(item.c.showRange);
    }
    return kept;
}

}  // namespace mapmake
