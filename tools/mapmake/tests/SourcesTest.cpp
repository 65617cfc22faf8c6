/*
 * Checks the loaders that turn TopoJSON, GeoJSON and CSV city lists into features and cities. Good
 * input comes mostly from fixture files; bad input is given as text to the parsers, and the tests
 * look for a telling part of the message rather than the whole of it.
 */
#include <gtest/gtest.h>

#include "Sources.h"
#include "TestSupport.h"

using namespace mapmake;

TEST(Sources, TopologyArcsAreDecodedJoinedAndReversed) {
    GeoSource src = loadGeoFile((test::fixtures() / "two-states.topo.json").string());
    const FeatureSet& set = src.object("states");
    ASSERT_EQ(set.features.size(), 2u);
    const Feature& a = set.features[0];
    EXPECT_EQ(a.id, "01");
    EXPECT_EQ(a.value("name"), "Alpha");
    EXPECT_EQ(a.value("code"), "7");   // numbers become text
    ASSERT_EQ(a.rings.size(), 1u);
    // arc 0 then arc 1, the shared joining point written once, ring closed
    const Path& r = a.rings[0];
    // Four corners plus the repeated first point make five; keeping the joining point from both
    // arcs would make six.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_NEAR(r[0].lon, -104, 1e-9);
    EXPECT_NEAR(r[0].lat, 38, 1e-9);
    EXPECT_NEAR(r[1].lat, 39, 1e-9);
    EXPECT_NEAR(r[2].lon, -105, 1e-9);
    // Exact equality, unlike the tolerances above: the ring must end on the very point it began
    // with.
    EXPECT_EQ(r.front(), r.back());
    // Beta uses arc 0 reversed (~0): its last edge runs from (-104, 39) down to (-104, 38)
    const Path& b = set.features[1].rings[0];
    EXPECT_NEAR(b[b.size() - 2].lat, 39, 1e-9);
    EXPECT_NEAR(b.back().lat, 38, 1e-9);
    EXPECT_NEAR(set.features[1].box.east, -103, 1e-9);
}

TEST(Sources, GeoJsonFeaturesOfEveryKind) {
    GeoSource src = loadGeoFile((test::fixtures() / "island.geojson").string());
    const FeatureSet& set = src.object("");   // a GeoJSON file has one layer, by any name
    // Comparing addresses shows that both names lead to the same stored set, not to equal copies.
    EXPECT_EQ(&set, &src.object("whatever"));
    ASSERT_EQ(set.features.size(), 3u);
    EXPECT_EQ(set.features[0].id, "isle");
    EXPECT_EQ(set.features[0].value("pop"), "1200");
    EXPECT_EQ(set.features[0].rings.size(), 1u);
    EXPECT_EQ(set.features[1].lines.size(), 1u);
    EXPECT_EQ(set.features[2].rings.size(), 2u);   // MultiPolygon
}

TEST(Sources, BadInputsSayWhatIsWrong) {
    // Only InputError is caught here, so an exception of another type escapes and fails the test.
    auto msg = [](const std::string& text) {
        try {
            parseGeoText(text, "x.json");
        } catch (const InputError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(msg("{not json").find("not valid JSON"), std::string::npos);
    EXPECT_NE(msg(R"({"type":"Topology","objects":{}})").find("without arcs"), std::string::npos);
    EXPECT_NE(msg(R"({"type":"Feature","geometry":{"type":"Blob","coordinates":[]}})").find("Blob"), std::string::npos);
    // The arcs array is empty, so index 5 refers to nothing.
    EXPECT_NE(msg(R"({"type":"Topology","arcs":[],"objects":{"o":{"type":"Polygon","arcs":[[5]]}}})").find("out of range"),
              std::string::npos);
    // Two objects are needed to show that the message lists every name the file does have.
    GeoSource s = parseGeoText(R"({"type":"Topology","arcs":[],"objects":{"a":{"type":"GeometryCollection","geometries":[]},
                                  "b":{"type":"GeometryCollection","geometries":[]}}})", "t.json");
    try {
        s.object("c");
        // Reached only if object() returns for an unknown name. FAIL() returns from the test
        // rather than throwing, so the handler below does not run for it.
        FAIL();
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("it has: a, b"), std::string::npos);
    }
}

TEST(Sources, CityListsWithQuotedFieldsAndColumnsByName) {
    auto cities = loadCities((test::fixtures() / "cities.csv").string());
    ASSERT_EQ(cities.size(), 6u);
    // The comma inside the quotes belongs to the name and must not shift the columns after it.
    EXPECT_EQ(cities[1].name, "Betatown, Upper");
    EXPECT_EQ(cities[1].feature, "PPLA");
    EXPECT_DOUBLE_EQ(cities[1].population, 60000);
    EXPECT_DOUBLE_EQ(cities[1].pos.lon, -103.5);
    // other column orders and names
    auto c2 = parseCities("lng,latitude,name\n-1.5,2.5,\"Say \"\"hi\"\"\"\n", "c.csv");
    ASSERT_EQ(c2.size(), 1u);
    // Inside a quoted field, two quote marks stand for one.
    EXPECT_EQ(c2[0].name, "Say \"hi\"");
    EXPECT_DOUBLE_EQ(c2[0].pos.lat, 2.5);
    // Without columns for the position the list is refused, and in the next case so is a
    // coordinate that is not a number.
    EXPECT_THROW(parseCities("name,x\nA,1\n", "c.csv"), InputError);
    EXPECT_THROW(parseCities("name,lat,lon\nA,north,1\n", "c.csv"), InputError);
}
