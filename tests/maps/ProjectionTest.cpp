// The projection of the map view: sentinels, scales, range rules, the
// inverse and the perspective view.
#include <gtest/gtest.h>

#include <cmath>

#include "maps/MapTestSupport.h"
#include "maps/Projection.h"

namespace zelt::test {
namespace {

// Checks the map projection by setting centre and range and comparing pixel positions with worked
// numbers. The helper writes the settings first, then recomputes the cosine of the centre
// latitude, then the values derived from it, because the projection reads those stored results
// instead of the settings. Longitudes count positive to the west, so a smaller longitude lies
// further right. The perspective tests rebuild the map geometry instead, since that view depends
// on the screen's aspect and centre.
struct ProjectionTest : MapFixture {
    void view(double lat, double lon, double range) {
        st.settings.centreLat = static_cast<float>(lat);
        st.settings.centreLon = static_cast<float>(lon);
        st.settings.range = static_cast<float>(range);
        computeCosCentreLat(st);
        computeDerivedValues(st);
    }
};

TEST_F(ProjectionTest, SentinelsBeyondTwoRanges) {
    view(39, 77, 64);
    // Pixels per degree of longitude: the latitude scale at range 64, 10000 / 64 = 156.25, times
    // the aspect at the centre latitude.
    const double perDegree = 156.25 * st.maps.xAspect;
    // Two ranges (128 degrees at range 64) east of the centre still projects.
    EXPECT_NEAR(Xval(st, 77 - 128), 320 + 128 * perDegree, 1e-6);
    EXPECT_EQ(Xval(st, 77 - 128.01), 20000);
    EXPECT_NEAR(Xval(st, 77 + 128), 320 - 128 * perDegree, 1e-6);
    EXPECT_EQ(Xval(st, 77 + 128.01), -20000);
    EXPECT_EQ(Yval(st, 39 - 128.01), 20000);
    EXPECT_EQ(Yval(st, 39 + 128.01), -20000);
    EXPECT_EQ(st.trap.location, "in Yval");
}

TEST_F(ProjectionTest, ScalesByLatitude) {
    view(39, 77, 64);
    // One degree north at range 64 lies 156.25 pixels above row 175.
    EXPECT_NEAR(Yval(st, 40), 175 - 156.25, 1e-9);
    // At the equator the cosine is 1, which leaves the bare screen aspect; at 60 degrees it
    // halves, while the latitude scale stays the same.
    view(0, 0, 64);
    EXPECT_NEAR(st.maps.xAspect, 1.3714286, 1e-7);
    view(60, 0, 64);
    EXPECT_NEAR(st.maps.xAspect, 0.6857, 1e-4);
    EXPECT_NEAR(st.maps.pixelsPerDegreeLat, 156.25, 1e-9);
}

TEST_F(ProjectionTest, InverseComesBackToThePixel) {
    view(39.5, 76.25, 16);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {123.0, 77.0}, {639.0, 349.0}, {320.0, 175.0}}) {
        double lat = 0, lon = 0;
        pixelToLatLon(st, x, y, lat, lon);
        EXPECT_NEAR(xPixel(st, lon), x, 1e-6);
        EXPECT_NEAR(yPixel(st, lat), y, 1e-6);
    }
}

TEST_F(ProjectionTest, RangeLimits) {
    struct Case {
        double range, scale, expected;
    };
    // The upper limit is fixed, but the lower one follows the map's scale: 75 / 600 = 0.125 and 75
    // / 2400 = 0.03125. So 0.0625 is raised at scale 600 and kept at 2400.
    for (const Case& c : {Case{10000, 600, 8192}, Case{8192, 600, 8192}, Case{0.0625, 600, 0.125},
                          Case{0.0625, 2400, 0.0625}, Case{0.01, 2400, 0.03125},
                          Case{0.01, 600, 0.125}, Case{64, 600, 64}}) {
        st.settings.range = static_cast<float>(c.range);
        st.maps.slots[st.maps.currentSlot].scale = c.scale;
        applyRangeLimits(st);
        EXPECT_FLOAT_EQ(st.settings.range, c.expected) << c.range << " at scale " << c.scale;
    }
}

TEST_F(ProjectionTest, PowerOfTwoRounding) {
    // Rounding goes down to a power of two, also below 1, and exact powers stay.
    EXPECT_EQ(powerOfTwoRange(100), 64);
    EXPECT_EQ(powerOfTwoRange(128), 128);
    EXPECT_EQ(powerOfTwoRange(8192), 8192);
    EXPECT_EQ(powerOfTwoRange(0.75), 0.5);
    EXPECT_EQ(powerOfTwoRange(1), 1);
}

TEST_F(ProjectionTest, PerspectiveRows) {
    initMapGeometry(st);
    double x = 100, y = 350;
    perspectiveTransform(st, x, y);  // the bottom row keeps its x
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 350, 1e-9);
    double left = 0, right = 640, top = 0, top2 = 0;
    perspectiveTransform(st, left, top);
    perspectiveTransform(st, right, top2);
    EXPECT_NEAR(top, 262.5, 1e-9);  // the top row: half the width about 320
    EXPECT_NEAR(left, 160, 1e-9);
    EXPECT_NEAR(right, 480, 1e-9);
    // Rows below 360 are held at 360, so both points land on one spot.
    double a = 50, b = 400, c = 50, e = 360;
    perspectiveTransform(st, a, b);
    perspectiveTransform(st, c, e);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, e);
}

TEST_F(ProjectionTest, PerspectiveInThe200LineMode) {
    // 200 / 350 = 0.5714286. Both values must be set before the geometry is built from them.
    st.exec.yAspect = 0.5714286;
    st.exec.yCentre = 100;
    initMapGeometry(st);
    double x = 77, y = 200;
    perspectiveTransform(st, x, y);
    EXPECT_NEAR(x, 77, 1e-3);
    EXPECT_NEAR(y, 200, 1e-3);
    // Rows below the screen are held at 360 x yAspect, short of the vanishing depth.
    double x2 = 77, y2 = 390;
    perspectiveTransform(st, x2, y2);
    EXPECT_TRUE(std::isfinite(y2));
    EXPECT_GT(y2, 200);
    EXPECT_LT(y2, 300);
}

}  // namespace
}  // namespace zelt::test
