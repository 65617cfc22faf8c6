#include <gtest/gtest.h>

#include "Labels.h"

using namespace mapmake;

TEST(Labels, SizeFromPopulation) {
    struct Case { double pop; bool capital; double size; };
    const Case cases[] = {
        {0, false, 8},        {15000, false, 16},  {23000, false, 32},  {45000, false, 32},
        {46000, false, 64},   {700000, false, 512}, {3e6, false, 4096}, {2e7, false, 4096},
        {700000, true, 1024}, {2e7, true, 8192},    {100, true, 16},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(citySize(c.pop, c.capital), c.size) << c.pop;
}

namespace {

LabelCandidate city(const std::string& t, double lon, double lat, double range, double pop) {
    LabelCandidate c;
    c.text = t;
    c.pos = {lon, lat};
    c.showRange = range;
    c.priority = pop;
    return c;
}

}  // namespace

TEST(Labels, ClutterIsRemovedInPopulationOrderByHalving) {
    // At range 512 a degree of longitude at 40N is about 20 pixels: two
    // labels 0.5 degree apart overlap; at 64 they are 80 pixels apart.
    auto placed = placeLabels({city("Smalltown", -104.5, 40, 512, 10000), city("Bigcity", -105, 40, 512, 900000),
                               city("Faraway", -90, 30, 512, 5000)},
                              199, 1);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "Bigcity");   // population first, whatever the input order
    EXPECT_DOUBLE_EQ(placed[0].size, 512);
    double small = 0, far = 0;
    for (auto& p : placed) {
        if (p.text == "Smalltown") small = p.size;
        if (p.text == "Faraway") far = p.size;
    }
    EXPECT_LT(small, 512);
    EXPECT_GE(small, 16);
    EXPECT_DOUBLE_EQ(far, 512);
    // A label that never fits above the smallest range is left out.
    auto p2 = placeLabels({city("Here", -105, 40, 64, 2), city("There", -105.00001, 40, 64, 1)}, 199, 1);
    EXPECT_EQ(p2.size(), 1u);
}

TEST(Labels, RegionNamesAreHalfSizedMovableAndOrdered) {
    LabelCandidate region;
    region.text = "CO_Colorado";
    region.pos = {-105, 40};
    region.showRange = 256;
    region.region = true;
    region.priority = 1;
    auto placed = placeLabels({region, city("Denver", -105, 40, 256, 700000)}, 199, 1);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, "Denver");           // cities first among equals by default
    EXPECT_DOUBLE_EQ(placed[1].size, 512);         // a region shows while range <= size / 2
    EXPECT_NE(placed[1].pos.lat, 40);              // moved a row rather than halved
    region.beforeCities = true;
    placed = placeLabels({city("Denver", -105, 40, 256, 700000), region}, 199, 1);
    EXPECT_EQ(placed[0].text, "CO_Colorado");
    // A bigger place goes before any region of a smaller range.
    placed = placeLabels({region, city("Metropolis", -105, 40, 1024, 5e6)}, 199, 1);
    EXPECT_EQ(placed[0].text, "Metropolis");
    EXPECT_EQ(shownLength("CO_Colorado"), 8);
}

TEST(Labels, NoMoreThanTheTableHolds) {
    std::vector<LabelCandidate> many;
    for (int i = 0; i < 500; ++i) many.push_back(city("T" + std::to_string(i), -100 + (i % 25), 30 + (i / 25), 8, i));
    auto placed = placeLabels(many, 199, 1);
    EXPECT_EQ(placed.size(), 199u);
    EXPECT_EQ(placed[0].text, "T499");
}

TEST(Labels, RegionRangeFitsTheNameInTheRegion) {
    // Colorado: 7 degrees wide at 39N, name of 8 characters (64 pixels):
    // 7 x 10000 x 1.3714 x 0.777 / 64 = 1166, so 1024.
    EXPECT_DOUBLE_EQ(regionShowRange(7, 4, 39, 8, 4096, 1), 1024);
    EXPECT_DOUBLE_EQ(regionShowRange(7, 4, 39, 8, 600, 1), 600);     // held to the map's range
    EXPECT_DOUBLE_EQ(regionShowRange(0.0001, 4, 39, 8, 4096, 1), 0);  // too narrow at any range
}
