#include <gtest/gtest.h>

#include <map>

#include "Lines.h"
#include "TestSupport.h"

using namespace mapmake;

namespace {

Feature square(const std::string& id, double w, double s, double e, double n) {
    Feature f;
    f.id = id;
    f.rings.push_back({{w, s}, {e, s}, {e, n}, {w, n}, {w, s}});
    for (auto& p : f.rings[0]) f.box.add(p);
    return f;
}

// Total length in degrees of the polylines of each attribute.
std::map<int, double> lengthByAttr(const std::vector<Polyline>& ls) {
    std::map<int, double> out;
    for (auto& l : ls)
        for (size_t i = 0; i + 1 < l.pts.size(); ++i)
            out[l.attr] += std::hypot(l.pts[i + 1].lon - l.pts[i].lon, l.pts[i + 1].lat - l.pts[i].lat);
    return out;
}

LineOptions wide() {
    LineOptions o;
    o.clip = Box::of(-50, -50, 50, 50);
    return o;
}

}  // namespace

TEST(Lines, EdgesAreClassedAndWrittenOnce) {
    FeatureSet set;
    set.features = {square("a", 0, 0, 1, 1), square("b", 1, 0, 2, 1), square("c", 2, 0, 3, 1)};
    LineLayer L;
    L.set = &set;
    L.selected = [](const Feature& f) { return f.id != "c"; };
    L.shared = 6;
    L.outline = 3;
    L.neighbour = 5;
    auto len = lengthByAttr(buildPolylines({L}, wide()));
    EXPECT_NEAR(len[6], 1, 1e-9);   // a|b
    EXPECT_NEAR(len[5], 1, 1e-9);   // b|c, c not selected
    EXPECT_NEAR(len[3], 5, 1e-9);   // the rest of a and b; nothing of c alone
    // A later layer does not draw what an earlier one drew.
    LineLayer again = L;
    again.shared = 2;
    again.outline = 2;
    again.neighbour = 2;
    auto len2 = lengthByAttr(buildPolylines({L, again}, wide()));
    EXPECT_EQ(len2.count(2), 0u);
}

TEST(Lines, AGuideTurnsOutlineIntoBorder) {
    // The detailed layer only has a coastline-style outline; a coarse guide
    // layer knows where two countries meet (x = 1), within the guide distance.
    FeatureSet fine, coarse;
    fine.features = {square("us", 0, 0, 1.001, 1)};
    coarse.features = {square("us", 0, 0, 1, 1), square("ca", 1, 0, 2, 1)};
    LineLayer guide;
    guide.set = &coarse;
    guide.shared = 6;
    guide.guide = true;
    LineLayer main;
    main.set = &fine;
    main.outline = 3;
    auto len = lengthByAttr(buildPolylines({guide, main}, wide()));
    EXPECT_NEAR(len[6], 1, 1e-6);
    EXPECT_NEAR(len[3], 3.002, 1e-6);
}

TEST(Lines, ClippingCutsAtTheBox) {
    Path p = {{-2, 0.5}, {0.5, 0.5}, {0.5, 3}, {0.7, 3}, {0.7, 0.2}};
    auto pieces = clipPath(p, Box::of(0, 0, 1, 1));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].front().lon, 0, 1e-12);
    EXPECT_NEAR(pieces[0].back().lat, 1, 1e-12);
    EXPECT_NEAR(pieces[1].front().lat, 1, 1e-12);
    EXPECT_NEAR(pieces[1].back().lat, 0.2, 1e-12);
    FeatureSet set;
    set.features = {square("a", -1, -1, 2, 2)};
    LineLayer L;
    L.set = &set;
    L.outline = 3;
    LineOptions o;
    o.clip = Box::of(0, 0, 1, 1);
    EXPECT_TRUE(buildPolylines({L}, o).empty());   // the square's outline is all outside
    o.clip = Box::of(0, 0, 3, 3);
    auto len = lengthByAttr(buildPolylines({L}, o));
    EXPECT_NEAR(len[3], 4, 1e-9);   // the two sides inside
}

TEST(Lines, ChainsRunThroughJunctionsAndKeepThemFixed) {
    // A plus sign of four arms meeting at (0, 0), and a separate ring.
    std::vector<Segment> segs = {
        {{-1, 0}, {0, 0}, 6}, {{0, 0}, {1, 0}, 6}, {{0, -1}, {0, 0}, 6}, {{0, 0}, {0, 1}, 6},
        {{5, 5}, {6, 5}, 3}, {{6, 5}, {6, 6}, 3}, {{6, 6}, {5, 5}, 3}};
    auto lines = chainSegments(segs);
    ASSERT_EQ(lines.size(), 3u);   // two straight lines through the junction, one ring
    int throughJunction = 0;
    for (auto& l : lines) {
        if (l.attr == 3) {
            EXPECT_TRUE(l.closed());
            continue;
        }
        ASSERT_EQ(l.pts.size(), 3u);
        EXPECT_EQ(l.pts[1], (LonLat{0, 0}));
        EXPECT_TRUE(l.isFixed(1));
        // straight on, not round the corner
        EXPECT_TRUE(l.pts[0].lon == -l.pts[2].lon && l.pts[0].lat == -l.pts[2].lat);
        ++throughJunction;
    }
    EXPECT_EQ(throughJunction, 2);
}

TEST(Lines, LinesAreUnwrappedAndCutOppositeTheCentre) {
    // An island cut by the 180th meridian into two polygons, as world data has it.
    FeatureSet set;
    set.features = {square("e", 179, 0, 180, 1), square("w", -180, 0, -179, 1)};
    LineLayer L;
    L.set = &set;
    L.outline = 3;
    L.shared = 6;
    LineOptions o;
    o.centreLon = 180;
    o.clip = Box::of(170, -5, 190, 5);
    auto lines = buildPolylines({L}, o);
    auto len = lengthByAttr(lines);
    EXPECT_NEAR(len[3], 6, 1e-9);       // the seam along 180 is not a coast
    EXPECT_EQ(len.count(6), 0u);
    for (auto& l : lines)
        for (auto& p : l.pts) EXPECT_TRUE(p.lon >= 179 && p.lon <= 181) << p.lon;
    // Centred on 0 the same island is cut: nothing crosses from +180 to -180.
    o.centreLon = 0;
    o.clip = Box::of(-180, -90, 180, 90);
    for (auto& l : buildPolylines({L}, o))
        for (size_t i = 0; i + 1 < l.pts.size(); ++i) EXPECT_LT(std::fabs(l.pts[i + 1].lon - l.pts[i].lon), 180);
}

TEST(Lines, SimplifyingFindsTheToleranceThatFitsTheBudget) {
    Polyline wiggle;
    wiggle.attr = 3;
    for (int i = 0; i <= 1000; ++i) wiggle.pts.push_back({i * 0.001, 0.01 * std::sin(i * 0.05) + 0.002 * std::sin(i * 0.9)});
    Polyline speck;   // a ring smaller than any useful tolerance
    speck.attr = 3;
    speck.pts = {{2, 2}, {2.0001, 2}, {2.0001, 2.0001}, {2, 2}};
    std::vector<Polyline> lines = {wiggle, speck};
    UnitFn units = [](const LonLat& p) {
        return std::pair<int, int>(static_cast<int>(std::lround(p.lon * 100000)), static_cast<int>(std::lround(p.lat * 100000)));
    };
    RecordFn rec = [](int n) { return n + 1; };
    auto all = simplifyToBudget(lines, 100000, units, rec);
    EXPECT_EQ(all.tolerance, 0);
    EXPECT_EQ(all.records, 1002 + 5);
    for (int budget : {400, 100, 20}) {
        auto s = simplifyToBudget(lines, budget, units, rec);
        EXPECT_LE(s.records, budget);
        EXPECT_GT(s.records, budget * 0.8) << budget;   // just under, not far under
        ASSERT_FALSE(s.lines.empty());
        EXPECT_EQ(s.lines[0].pts.front(), units(wiggle.pts.front()));   // the ends stay
        EXPECT_EQ(s.lines[0].pts.back(), units(wiggle.pts.back()));
    }
    // A coarse tolerance drops the speck entirely rather than leave a dot.
    auto ranked = rankVertices(lines);
    EXPECT_EQ(simplifyAt(ranked, 0.001, units).size(), 1u);
}

TEST(Lines, DetailOutsideTheAreaGoesFirst) {
    Polyline l;
    l.attr = 2;
    for (int i = 0; i <= 200; ++i) l.pts.push_back({i * 0.01, 0.01 * std::sin(i * 0.7)});
    UnitFn units = [](const LonLat& p) {
        return std::pair<int, int>(static_cast<int>(std::lround(p.lon * 10000)), static_cast<int>(std::lround(p.lat * 10000)));
    };
    WeightFn inLeftHalf = [](const LonLat& p) { return p.lon <= 1 ? 1.0 : 0.2; };
    auto s = simplifyToBudget({l}, 100, units, [](int n) { return n + 1; }, inLeftHalf);
    int left = 0, right = 0;
    for (auto& p : s.lines[0].pts) (p.first <= 10000 ? left : right)++;
    EXPECT_GT(left, 2 * right);
}
