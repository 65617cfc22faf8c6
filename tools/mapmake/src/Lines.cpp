/*
 * Turns ring edges and line strings of map features into simplified integer polylines that fit a
 * record budget. buildPolylines takes the layers in order, counts how often selected and
 * unselected features hold an edge, picks its attribute from that and clips it; chainSegments then
 * joins the segments into lines. simplifyToBudget ranks the vertices once with rankVertices and
 * filters them with simplifyAt at one tolerance after another. Edges match through coordinates
 * rounded to 1e-7 degree, so neighbours must share vertices for a common border to be found.
 * Ranked lines point into the polylines, which must stay in place meanwhile.
 */
#include "Lines.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace mapmake {

namespace {

struct PointKey {
    int64_t x, y;
    bool operator==(const PointKey&) const = default;
};
struct PointKeyHash {
    // Equal hashes for different points cost only time, since the map still compares both
    // coordinates.
    size_t operator()(const PointKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<uint64_t>(k.y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};
PointKey keyOf(const LonLat& p) {
    return {static_cast<int64_t>(std::llround(p.lon * 1e7)), static_cast<int64_t>(std::llround(p.lat * 1e7))};
}

struct SegKey {
    PointKey a, b;   // a <= b
    bool operator==(const SegKey&) const = default;
};
struct SegKeyHash {
    size_t operator()(const SegKey& k) const {
        PointKeyHash h;
        return h(k.a) * 31 + h(k.b);
    }
};
// Puts the smaller end first, so the edge has one key in both directions. Two neighbours usually
// run along their common border in opposite senses and would otherwise not find each other's edge.
SegKey segKey(const LonLat& p, const LonLat& q) {
    PointKey a = keyOf(p), b = keyOf(q);
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    return {a, b};
}

// Edges the source data only has because a polygon was cut at the edge of the
// world: along the 180th meridian or along the South Pole.
bool seamEdge(const LonLat& a, const LonLat& b) {
    const double e = 1e-6;
    if (std::fabs(a.lon) >= 180 - e && std::fabs(b.lon) >= 180 - e) return true;
    if (a.lat <= -89.99 && b.lat <= -89.99) return true;
    if (a.lat >= 89.99 && b.lat >= 89.99) return true;
    return false;
}

// The feature's box unwrapped about the map centre, for a quick test against the clip.
bool mayTouch(const Feature& f, const LineOptions& opt) {
    if (f.box.empty()) return false;
    if (f.box.east - f.box.west >= 180) return true;   // wraps: look at the points
    // The shift is a whole number of turns. With the centre at -150, a box from 170 to 180 has its
    // centre 175 unwrapped to -185, so it moves by -360 to -190 .. -180.
    double shift = unwrapLon(f.box.centreLon(), opt.centreLon) - f.box.centreLon();
    Box b = Box::of(f.box.west + shift, f.box.south, f.box.east + shift, f.box.north);
    return b.intersects(opt.clip);
}

// Distance from p to the nearest point of segment a-b in degrees of latitude, on a flat plane with
// longitudes shrunk by the cosine of the segment's middle latitude. When a equals b, t stays 0 and
// the result is the distance to that point, which rankVertices uses for rings.
double segDist(const LonLat& p, const LonLat& a, const LonLat& b) {
    double c = cosDeg((a.lat + b.lat) / 2);
    double ax = a.lon * c, ay = a.lat, bx = b.lon * c, by = b.lat, px = p.lon * c, py = p.lat;
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// A grid of guide segments for the "near a guide" test.
class GuideIndex {
public:
    GuideIndex(const std::vector<Segment>& guides, double dist) : guides_(guides), dist_(dist) {
        for (size_t i = 0; i < guides_.size(); ++i) {
            const Segment& s = guides_[i];
            // A segment is entered in every cell its box touches after growing by the distance, so
            // that near() needs to look in one cell only.
            int x0 = cell(std::min(s.a.lon, s.b.lon) - dist_), x1 = cell(std::max(s.a.lon, s.b.lon) + dist_);
            int y0 = cell(std::min(s.a.lat, s.b.lat) - dist_), y1 = cell(std::max(s.a.lat, s.b.lat) + dist_);
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y) grid_[{x, y}].push_back(i);
        }
    }
    // The attribute of a guide within reach of p, if any.
    std::optional<int> near(const LonLat& p) const {
        // Returns the first guide in reach in the order they were added, which need not be the
        // nearest.
        auto it = grid_.find({cell(p.lon), cell(p.lat)});
        if (it == grid_.end()) return std::nullopt;
        for (size_t i : it->second)
            if (segDist(p, guides_[i].a, guides_[i].b) <= dist_) return guides_[i].attr;
        return std::nullopt;
    }
    bool empty() const { return guides_.empty(); }

private:
    // Floor, not a plain cast, keeps cells the same size across zero: -0.1 goes to cell -1, while
    // a cast would put it in cell 0 together with 0.1.
    static int cell(double v) { return static_cast<int>(std::floor(v / 0.25)); }
    struct CellHash {
        size_t operator()(const std::pair<int, int>& c) const {
            return static_cast<size_t>(c.first) * 73856093u ^ static_cast<size_t>(c.second) * 19349663u;
        }
    };
    // A reference, so the vector must outlive the index. Segments appended after construction are
    // not in the grid.
    const std::vector<Segment>& guides_;
    double dist_;
    std::unordered_map<std::pair<int, int>, std::vector<size_t>, CellHash> grid_;
};

// Liang-Barsky: clips segment a-b to the box; false when nothing is inside.
bool clipSegment(LonLat& a, LonLat& b, const Box& box) {
    double t0 = 0, t1 = 1;
    double dx = b.lon - a.lon, dy = b.lat - a.lat;
    // Narrows the kept stretch t0 .. t1 by one side of the box. Negative p means the segment is
    // entering across that side, positive p leaving; p of 0 is parallel, and only q tells whether
    // it lies inside. For longitudes 0 to 10 and a box from 2 to 5, the west side gives t0 = 0.2
    // and the east side t1 = 0.5, leaving 2 to 5.
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) { if (r > t1) return false; if (r > t0) t0 = r; }
        else { if (r < t0) return false; if (r < t1) t1 = r; }
        return true;
    };
    if (!edge(-dx, a.lon - box.west) || !edge(dx, box.east - a.lon) ||
        !edge(-dy, a.lat - box.south) || !edge(dy, box.north - a.lat))
        return false;
    // An end that was not cut keeps its exact coordinates. clipPath compares ends with == to see
    // whether the path left the box, so recomputing them here could break a line in two.
    LonLat na = a, nb = b;
    if (t0 > 0) na = {a.lon + t0 * dx, a.lat + t0 * dy};
    if (t1 < 1) nb = {a.lon + t1 * dx, a.lat + t1 * dy};
    a = na;
    b = nb;
    return true;
}

}  // namespace

std::vector<Path> clipPath(const Path& p, const Box& box) {
    std::vector<Path> out;
    Path cur;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        LonLat a = p[i], b = p[i + 1];
        bool whole = box.contains(a) && box.contains(b);
        if (!whole && !clipSegment(a, b, box)) {
            if (cur.size() >= 2) out.push_back(cur);
            cur.clear();
            continue;
        }
        if (!cur.empty() && !(cur.back() == a)) {
            if (cur.size() >= 2) out.push_back(cur);
            cur.clear();
        }
        if (cur.empty()) cur.push_back(a);
        cur.push_back(b);
        if (!(b == p[i + 1])) {   // left the box
            out.push_back(cur);
            cur.clear();
        }
    }
    if (cur.size() >= 2) out.push_back(cur);
    return out;
}

// Indexes the segments by end point, then walks from segment to segment until each has been used
// exactly once.
std::vector<Polyline> chainSegments(const std::vector<Segment>& segs) {
    std::unordered_map<PointKey, std::vector<size_t>, PointKeyHash> at;
    at.reserve(segs.size() * 2);
    for (size_t i = 0; i < segs.size(); ++i) {
        at[keyOf(segs[i].a)].push_back(i);
        at[keyOf(segs[i].b)].push_back(i);
    }
    // A node: not exactly two edges, or two edges of different classes.
    auto isNode = [&](const PointKey& k) {
        // Counts walked edges too, so the answer for a point does not change as the walks go on.
        const auto& v = at.at(k);
        return v.size() != 2 || segs[v[0]].attr != segs[v[1]].attr;
    };
    std::vector<char> used(segs.size(), 0);
    auto unusedOf = [&](const PointKey& k, int attr) {
        int n = 0;
        for (size_t s : at.at(k)) if (!used[s] && segs[s].attr == attr) ++n;
        return n;
    };
    std::vector<Polyline> out;
    // Follows edges of one class from the given end of the first segment, marking each as used,
    // and stops at a point with no unused edge of that class. It may pass through nodes, which it
    // records as fixed.
    auto walk = [&](size_t first, bool fromA) {
        Polyline pl;
        pl.attr = segs[first].attr;
        LonLat cur = fromA ? segs[first].a : segs[first].b;
        pl.pts.push_back(cur);
        pl.fixed.push_back(1);
        size_t s = first;
        for (;;) {
            used[s] = 1;
            const Segment& g = segs[s];
            LonLat prev = cur;
            LonLat next = keyOf(g.a) == keyOf(cur) ? g.b : g.a;
            pl.pts.push_back(next);
            cur = next;
            PointKey k = keyOf(cur);
            bool node = isNode(k);
            pl.fixed.push_back(node ? 1 : 0);
            // Go on along the unused edge of the same class that turns least.
            size_t best = SIZE_MAX;
            // Below any cosine, so even an edge that doubles straight back is taken when it is the
            // only one left.
            double bestCos = -2;
            double c = cosDeg(cur.lat);
            double ix = (cur.lon - prev.lon) * c, iy = cur.lat - prev.lat;
            double il = std::hypot(ix, iy);
            for (size_t n : at.at(k)) {
                if (used[n] || segs[n].attr != pl.attr) continue;
                LonLat far = keyOf(segs[n].a) == k ? segs[n].b : segs[n].a;
                double ox = (far.lon - cur.lon) * c, oy = far.lat - cur.lat;
                double ol = std::hypot(ox, oy);
                // Cosine of the turn, 1 for straight on. Arriving eastward, an edge at 45 degrees
                // scores 0.71 and one going north 0, so the first is followed.
                double cs = (il > 0 && ol > 0) ? (ix * ox + iy * oy) / (il * ol) : 0;
                if (cs > bestCos) { bestCos = cs; best = n; }
            }
            if (best == SIZE_MAX) break;
            s = best;
        }
        out.push_back(std::move(pl));
    };
    // Lines start where an odd number of unused edges of their class meet (so
    // that each walk uses up a pair of odd ends), then at any node, and what
    // is left are loops without a node: islands, lakes, whole outlines.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < segs.size(); ++i) {
            if (used[i]) continue;
            for (int end = 0; end < 2 && !used[i]; ++end) {
                PointKey k = keyOf(end == 0 ? segs[i].a : segs[i].b);
                if (!isNode(k)) continue;
                // Where four edges of one class cross and end freely, the centre is even and the
                // outer ends are odd. Starting at the outer ends gives two lines straight through
                // instead of four that stop at the centre.
                if (pass == 0 && unusedOf(k, segs[i].attr) % 2 == 0) continue;
                walk(i, end == 0);
            }
        }
    // Such a walk ends back at its start, where both edges are used by then.
    for (size_t i = 0; i < segs.size(); ++i)
        if (!used[i]) walk(i, true);
    return out;
}

std::vector<Polyline> buildPolylines(const std::vector<LineLayer>& layers, const LineOptions& opt) {
    // Keys of edges already handled for drawing. The first layer to give an edge an attribute
    // wins, so the order of the layers matters.
    std::unordered_set<SegKey, SegKeyHash> claimed;
    std::vector<Segment> guides;
    std::vector<Segment> out;

    for (const LineLayer& layer : layers) {
        if (!layer.set) continue;
        struct Edge {
            LonLat a, b;
            int sel = 0, other = 0;
        };
        std::unordered_map<SegKey, size_t, SegKeyHash> index;
        // Kept beside the index so that edges come out in the order they were first met, not in
        // hash order.
        std::vector<Edge> edges;
        std::vector<Segment> lineSegs;
        auto addRingEdge = [&](LonLat a, LonLat b, bool sel) {
            // Must come before unwrapping: about a centre of 170, an ordinary edge from -171 to
            // -170 becomes 189 to 190 and would pass for a seam.
            if (seamEdge(a, b)) return;
            a.lon = unwrapLon(a.lon, opt.centreLon);
            b.lon = unwrapLon(b.lon, opt.centreLon);
            if (std::fabs(a.lon - b.lon) > 180) return;   // crosses the cut opposite the centre
            if (a == b) return;
            SegKey k = segKey(a, b);
            // A new key gets the number of the slot that the next line appends; a known key leads
            // to the edge already stored, and only its counts change.
            auto [it, fresh] = index.try_emplace(k, edges.size());
            if (fresh) edges.push_back({a, b, 0, 0});
            Edge& e = edges[it->second];
            (sel ? e.sel : e.other)++;
        };
        for (const Feature& f : layer.set->features) {
            if (!mayTouch(f, opt)) continue;
            // Rings of unselected features are counted as well, since they tell a neighbour edge
            // from an outline edge.
            bool sel = !layer.selected || layer.selected(f);
            for (const Path& r : f.rings)
                for (size_t i = 0; i + 1 < r.size(); ++i) addRingEdge(r[i], r[i + 1], sel);
            if (sel && layer.lines)
                for (const Path& l : f.lines)
                    for (size_t i = 0; i + 1 < l.size(); ++i) {
                        LonLat a = l[i], b = l[i + 1];
                        a.lon = unwrapLon(a.lon, opt.centreLon);
                        b.lon = unwrapLon(b.lon, opt.centreLon);
                        if (std::fabs(a.lon - b.lon) > 180 || a == b) continue;
                        lineSegs.push_back({a, b, *layer.lines});
                    }
        }
        // Built from the guides of earlier layers only, so a guide layer has to stand before the
        // layers it is to influence.
        GuideIndex guideIndex(guides, opt.guideDistance);
        auto emit = [&](const LonLat& a, const LonLat& b, int attr, bool isOutline) {
            SegKey k = segKey(a, b);
            // Guide edges are neither claimed nor clipped, so a later layer can still draw the
            // same edge.
            if (layer.guide) {
                guides.push_back({a, b, attr});
                return;
            }
            if (claimed.count(k)) return;
            if (isOutline && !guideIndex.empty()) {
                LonLat m{(a.lon + b.lon) / 2, (a.lat + b.lat) / 2};
                // Both ends and the middle must be near a guide, so an edge that only meets or
                // crosses one keeps its outline attribute.
                auto ga = guideIndex.near(a), gb = guideIndex.near(b), gm = guideIndex.near(m);
                if (ga && gb && gm) attr = *gm;
            }
            // Claimed under its unclipped ends, because later layers look it up before clipping.
            claimed.insert(k);
            LonLat ca = a, cb = b;
            if (!(opt.clip.contains(ca) && opt.clip.contains(cb)) && !clipSegment(ca, cb, opt.clip)) return;
            // A segment that only touches the clip box is cut down to a point.
            if (ca == cb) return;
            out.push_back({ca, cb, attr});
        };
        for (const Edge& e : edges) {
            if (e.sel == 0) continue;
            std::optional<int> attr;
            bool isOutline = false;
            // Two selected holders make an edge shared even if an unselected feature holds it too.
            if (e.sel >= 2) attr = layer.shared;
            else if (e.other > 0) attr = layer.neighbour;
            else { attr = layer.outline; isOutline = true; }
            // An edge without an attribute is not claimed either, which leaves it to later layers.
            if (attr) emit(e.a, e.b, *attr, isOutline);
        }
        for (const Segment& s : lineSegs) emit(s.a, s.b, s.attr, false);
    }
    return chainSegments(out);
}

// Splits each span at the vertex farthest from its chord, as Douglas-Peucker does, but down to the
// last vertex and without a tolerance, noting the distance as the rank. Infinite rank marks
// vertices that no tolerance removes.
std::vector<RankedLine> rankVertices(const std::vector<Polyline>& lines, const WeightFn& weight) {
    std::vector<RankedLine> out;
    out.reserve(lines.size());
    const double inf = std::numeric_limits<double>::infinity();
    for (const Polyline& pl : lines) {
        RankedLine r;
        r.line = &pl;
        size_t n = pl.pts.size();
        r.rank.assign(n, 0);
        if (n == 0) { out.push_back(std::move(r)); continue; }
        r.rank[0] = inf;
        r.rank[n - 1] = inf;
        struct Span { size_t a, b; double cap; };
        std::vector<Span> stack;
        bool anyFixed = false;
        for (size_t i = 1; i + 1 < n; ++i) anyFixed = anyFixed || pl.isFixed(i);
        if (pl.closed() && n > 3 && !anyFixed) {
            // A ring: split at the vertex farthest from the start. The ring
            // vanishes when its size is under the tolerance.
            size_t far = 1;
            double best = -1;
            for (size_t i = 1; i + 1 < n; ++i) {
                double d = segDist(pl.pts[i], pl.pts[0], pl.pts[0]);
                if (d > best) { best = d; far = i; }
            }
            // The ends get a finite rank here, unlike those of other lines, so that simplifyAt can
            // drop the whole ring.
            r.rank[0] = r.rank[n - 1] = best;
            r.rank[far] = best;
            stack.push_back({0, far, best});
            stack.push_back({far, n - 1, best});
        } else if (n > 2) {
            // Spans between fixed vertices are simplified on their own.
            size_t from = 0;
            // The last vertex counts as fixed, so the final span is always closed.
            for (size_t i = 1; i < n; ++i)
                if (pl.isFixed(i)) {
                    r.rank[i] = inf;
                    stack.push_back({from, i, inf});
                    from = i;
                }
        }
        while (!stack.empty()) {
            Span s = stack.back();
            stack.pop_back();
            if (s.b <= s.a + 1) continue;
            size_t best = s.a + 1;
            double dmax = -1;
            for (size_t i = s.a + 1; i < s.b; ++i) {
                double d = segDist(pl.pts[i], pl.pts[s.a], pl.pts[s.b]);
                if (d > dmax) { dmax = d; best = i; }
            }
            // A vertex never ranks above the one that split its span. If the split was at distance
            // 3 and a vertex inside then lies 5 away, it gets 3, so tolerance 4 drops both, just
            // as a recursion stopping at 4 would.
            double rk = std::min(dmax, s.cap);
            r.rank[best] = rk;
            stack.push_back({s.a, best, rk});
            stack.push_back({best, s.b, rk});
        }
        // Infinite ranks are left alone, so junctions stay whatever the weight; a weight of 0
        // would turn them into NaN.
        if (weight)
            for (size_t i = 0; i < n; ++i)
                if (std::isfinite(r.rank[i])) r.rank[i] *= weight(pl.pts[i]);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<UnitLine> simplifyAt(const std::vector<RankedLine>& ranked, double tol, const UnitFn& toUnits) {
    std::vector<UnitLine> out;
    for (const RankedLine& r : ranked) {
        const Polyline& pl = *r.line;
        bool ring = pl.closed();
        if (ring && r.rank.front() <= tol) continue;   // a ring smaller than the tolerance
        UnitLine u;
        u.attr = pl.attr;
        for (size_t i = 0; i < pl.pts.size(); ++i) {
            if (!(r.rank[i] > tol)) continue;
            auto p = toUnits(pl.pts[i]);
            // Neighbouring vertices can round to the same map unit.
            if (!u.pts.empty() && u.pts.back() == p) continue;
            u.pts.push_back(p);
        }
        if (u.pts.size() < 2) continue;
        // A closed triangle has four points, the first being repeated at the end.
        if (ring && u.pts.size() < 4) continue;
        out.push_back(std::move(u));
    }
    return out;
}

Simplified simplifyToBudget(const std::vector<Polyline>& lines, int budget, const UnitFn& toUnits,
                            const RecordFn& recordsOf, const WeightFn& weight) {
    auto ranked = rankVertices(lines, weight);
    auto count = [&](const std::vector<UnitLine>& ls) {
        int n = 0;
        for (auto& l : ls) n += recordsOf(static_cast<int>(l.pts.size()));
        return n;
    };
    Simplified best;
    // Tolerance 0 already removes vertices of rank 0, those exactly on their chord.
    best.lines = simplifyAt(ranked, 0, toUnits);
    best.records = count(best.lines);
    if (best.records <= budget) return best;
    // Search on a log scale between a millionth of a degree and 20 degrees.
    double lo = 1e-6, hi = 20;
    std::vector<UnitLine> hiLines = simplifyAt(ranked, hi, toUnits);
    // Fixed vertices and line ends survive any tolerance, so the count may never reach the budget.
    // Doubling from 20 therefore stops at 10240, and the caller can compare records with the
    // budget.
    while (count(hiLines) > budget && hi < 1e4) { hi *= 2; hiLines = simplifyAt(ranked, hi, toUnits); }
    for (int it = 0; it < 48 && hi / lo > 1.0005; ++it) {
        // The geometric mean halves the ratio on a log scale: the first try between 1e-6 and 20 is
        // about 0.0045, and some 16 steps bring the ratio under 1.0005.
        double mid = std::sqrt(lo * hi);
        auto ls = simplifyAt(ranked, mid, toUnits);
        // hiLines always belongs to hi, so the result needs no further pass.
        if (count(ls) <= budget) { hi = mid; hiLines = std::move(ls); }
        else lo = mid;
    }
    best.lines = std::move(hiLines);
    best.tolerance = hi;
    best.records = count(best.lines);
    return best;
}

}  // namespace mapmake
