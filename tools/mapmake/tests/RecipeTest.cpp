/*
 * Runs recipes through the builder and checks what comes out: the map files, the map list and the
 * error messages. Most tests build the fixture recipe into a scratch directory of their own, then
 * read the files back with the project's own readers, so writer and reader are tested together.
 * The build report supplies what the files do not hold, such as the tolerance used. Two tests
 * instead hand JSON written in place straight to the recipe runner, one for mistakes and one for
 * grouped maps.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "MapFile.h"
#include "MapList.h"
#include "Recipe.h"
#include "Sources.h"
#include "TestSupport.h"

using namespace mapmake;
using nlohmann::json;

namespace {

// The outcome of one build. map() reads the file from disk at each call, so it sees what was
// written, not what the builder held in memory.
struct Built {
    RecipeReport report;
    std::filesystem::path dir;
    MapFileData map(const std::string& name) const {
        return readMapFile(readWholeFile((dir / "MAPS" / (name + ".MAP")).string()));
    }
};

// The caller's options are taken by copy, and outDir and quiet are overwritten; other fields, such
// as only, pass through. scratch() empties the directory for a tag, so two builds with one tag in
// the same run would wipe each other's files.
Built buildFixture(const std::string& tag, BuildOptions opt = {}) {
    Built b;
    b.dir = test::scratch(tag);
    opt.outDir = b.dir.string();
    opt.quiet = true;
    b.report = runRecipeFile((test::fixtures() / "recipe.json").string(), opt);
    return b;
}

// The reference points into b.report, so b must outlive it. An unknown name throws, which fails
// the test with that name in the message.
const MapReport& report(const Built& b, const std::string& name) {
    for (auto& m : b.report.maps)
        if (m.entry.name == name) return m;
    throw std::runtime_error("no map " + name);
}

}  // namespace

TEST(Recipe, MakesMapsTheStationCanLoad) {
    Built b = buildFixture("maps");
    for (const char* name : {"WHOLE", "ALPHA", "ISLE", "ISLEC", "ISLEL"}) {
        MapFileData m = b.map(name);
        EXPECT_LE(m.storedRecords(), 3000) << name;
        EXPECT_EQ(m.storedRecords(), report(b, name).records) << name;
        ASSERT_FALSE(m.records.empty());
        EXPECT_EQ(m.records[0].x, 0) << "a map starts with a header";
        for (auto& r : m.records) {
            if (r.x == 0) {
                // In a header record x is 0 and y carries the attribute, so the coordinate limits
                // below apply to the other records only.
                EXPECT_TRUE(r.y == 3 || r.y == 4 || r.y == 6) << name << " attribute " << r.y;
            } else {
                EXPECT_LE(std::abs(r.x), 32000);
                EXPECT_LE(std::abs(r.y), 32000);
            }
        }
        for (auto& l : m.labels) {
            EXPECT_LE(l.text.size(), 12u);
            EXPECT_NE(l.text[0], '$');
        }
    }
    // the plain map: origin at the centre of the area, longitudes west-positive
    MapFileData whole = b.map("WHOLE");
    EXPECT_EQ(whole.format, MapFormat::Plain);
    EXPECT_NEAR(whole.originLat, 38.3, 1e-9);
    EXPECT_NEAR(whole.originLonW, 102.8, 1e-9);
    // the shared border (-104, 38..39) is drawn once, as a border
    std::vector<std::vector<double>> borders;   // west-positive longitudes of each border line
    // A border header opens an empty line, and a header of another attribute drops that line again
    // if no point followed it.
    for (size_t i = 0; i < whole.records.size(); ++i) {
        auto& r = whole.records[i];
        if (r.x == 0) {
            if (r.y == 6) borders.emplace_back();
            else if (!borders.empty() && borders.back().empty()) borders.pop_back();
            continue;
        }
        // A point belongs to the nearest header before it, so walk back to find its attribute. If
        // borders is not empty, a header has already been passed, and the walk stops there at the
        // latest.
        if (i > 0 && !borders.empty()) {
            size_t h = i;
            while (whole.records[h].x != 0) --h;
            if (whole.records[h].y == 6) borders.back().push_back(whole.originLonW - r.x / whole.scale);
        }
    }
    // Were each state's outline drawn in full, the shared edge would turn up a second time. One
    // line with two points, both at 104 west, shows it is drawn once.
    ASSERT_EQ(borders.size(), 1u);
    ASSERT_EQ(borders[0].size(), 2u);
    EXPECT_NEAR(borders[0][0], 104, 1e-3);
    EXPECT_NEAR(borders[0][1], 104, 1e-3);
    EXPECT_EQ(b.map("ISLEC").format, MapFormat::Compressed);
    EXPECT_EQ(b.map("ISLEL").format, MapFormat::LineFormat);
}

TEST(Recipe, SimplifiesToTheRecordBudget) {
    Built b = buildFixture("budget");
    EXPECT_LE(report(b, "ISLE").records, 120);
    // The lower bound matters too: simplifying far more than needed would meet the limit of 120
    // but lose detail for nothing.
    EXPECT_GT(report(b, "ISLE").records, 100);
    EXPECT_GT(report(b, "ISLE").tolerance, 0);
    EXPECT_EQ(report(b, "WHOLE").tolerance, 0);   // it fits without simplifying
}

TEST(Recipe, LabelsFollowTheRules) {
    Built b = buildFixture("labels");
    MapFileData m = b.map("WHOLE");
    std::map<std::string, MapLabelRecord> by;
    for (auto& l : m.labels) by[l.text] = l;
    // Check count() before using by[...], because indexing a std::map with a missing key would
    // insert an empty record and hide the real failure.
    ASSERT_TRUE(by.count("Alphaville"));
    EXPECT_NEAR(by["Alphaville"].lat, 38.5, 1e-9);          // the label is at the place
    EXPECT_NEAR(by["Alphaville"].lonW, 104.5, 1e-9);
    ASSERT_TRUE(by.count("Betatown Upp"));                  // comma gone, cut to 12
    ASSERT_TRUE(by.count("Dollar Bay"));                    // no leading "$"
    ASSERT_TRUE(by.count("Sao Gamma"));
    EXPECT_FALSE(by.count("Faraway"));                      // outside what the map can show
    ASSERT_TRUE(by.count("AL_Alpha"));
    ASSERT_TRUE(by.count("BE_Beta"));
    // no label shows beyond the largest range the map is drawn at (size 216: 128)
    for (auto& l : m.labels) {
        // A region label, known by "_" as its third character, shows only up to half its stored
        // size: one stored as 256 shows up to 128.
        double shows = l.text.size() > 2 && l.text[2] == '_' ? l.size / 2 : l.size;
        EXPECT_LE(shows, 128) << l.text;
        // Rounding the exponent gives back only exact powers of two. For 128 the logarithm is 7
        // and the result 128; for 100 it is about 6.64, rounded to 7, and 128 differs from 100.
        EXPECT_EQ(std::exp2(std::round(std::log2(shows))), shows) << l.text;   // powers of two
    }
    // Dollar Bay (16000 people) is size 16 where nothing crowds it.
    EXPECT_DOUBLE_EQ(by["Dollar Bay"].size, 16);
}

TEST(Recipe, WritesTheListLargestFirstWithTheFallbackFirst) {
    Built b = buildFixture("list");
    ASSERT_TRUE(b.report.list.has_value());
    std::string bytes = readWholeFile((b.dir / "MAPLISTS" / "MAPLIST.TST").string());
    MapList l = readMapList(bytes);
    ASSERT_EQ(l.entries.size(), 5u);
    EXPECT_EQ(l.entries[0].name, "WHOLE");
    // Starting at 2 compares entries 2 and 1 first, so the fallback at index 0 stays outside the
    // size order.
    for (size_t i = 2; i < l.entries.size(); ++i) EXPECT_LE(l.entries[i].size, l.entries[i - 1].size);
    EXPECT_DOUBLE_EQ(l.lonW, 103);
    EXPECT_NE(bytes.find("\r\nTest list\r\n* BEGIN *\r\n"), std::string::npos);
    EXPECT_NE(bytes.find(",state 01"), std::string::npos);   // vars filled in
    EXPECT_EQ(chooseEntry(l, l.lat, l.lonW, l.range), 1);
    // "fit": the smallest power of two showing the whole area (Alpha is 1.2 x 1.2 degrees)
    const MapReport& alpha = report(b, "ALPHA");
    // The expected value comes from entrySize() itself, so this checks that the right area and
    // range reach it, not the formula.
    EXPECT_DOUBLE_EQ(alpha.entry.size, entrySize(Box::of(-105.1, 37.9, -103.9, 39.1), 64));
}

TEST(Recipe, OnlyBuildsTheNamedMapsButListsThemAll) {
    BuildOptions opt;
    opt.only = {"ALPHA"};
    Built b = buildFixture("only", opt);
    EXPECT_TRUE(std::filesystem::exists(b.dir / "MAPS" / "ALPHA.MAP"));
    EXPECT_FALSE(std::filesystem::exists(b.dir / "MAPS" / "WHOLE.MAP"));
    EXPECT_EQ(b.report.list->entries.size(), 5u);
}

TEST(Recipe, MistakesAreReportedWithTheirPlace) {
    // Returns the message of whatever exception the build throws, or "no error", so success and
    // failure can both be compared as text.
    auto err = [](json r) {
        BuildOptions opt;
        opt.outDir = test::scratch("err").string();
        opt.quiet = true;
        try {
            runRecipe(r, test::fixtures().string(), opt);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    json ok = json::parse(R"({"sources":{"s":"two-states.topo.json"},
        "maps":[{"name":"A","area":{"west":-105,"south":38,"east":-103,"north":39},"maxRange":64,
                 "layers":[{"source":"s","object":"states","outline":3}]}]})");
    // The base recipe must build cleanly; otherwise a message below could come from something
    // other than the one value changed.
    EXPECT_EQ(err(ok), "no error");
    // Changes one value in a fresh copy, so cases do not affect each other. A JSON pointer to a
    // missing key creates it, which is how "colour" and "list" get in.
    auto with = [&](const char* path, json v) {
        json r = ok;
        r[json::json_pointer(path)] = v;
        return err(r);
    };
    EXPECT_NE(with("/maps/0/name", "TOOLONGNAME").find("1 to 8"), std::string::npos);
    EXPECT_NE(with("/maps/0/name", "con").find("A-Z"), std::string::npos);
    EXPECT_NE(with("/maps/0/name", "CON").find("device"), std::string::npos);
    EXPECT_NE(with("/maps/0/colour", 3).find("unknown key \"colour\""), std::string::npos);
    EXPECT_NE(with("/maps/0/layers/0/outline", 16).find("1 to 15"), std::string::npos);
    EXPECT_NE(with("/maps/0/layers/0/source", "nope").find("no source named \"nope\""), std::string::npos);
    EXPECT_NE(with("/maps/0/maxPoints", 4000).find("3000"), std::string::npos);
    // North 30 lies below south 38, so the area has no height.
    EXPECT_NE(with("/maps/0/area/north", 30).find("area is empty"), std::string::npos);
    EXPECT_NE(with("/maps/0/use", "missing").find("no template"), std::string::npos);
    EXPECT_NE(with("/maps/0/format", "fancy").find("unknown map format"), std::string::npos);
    EXPECT_NE(with("/list", json::parse(R"({"file":"LIST.USA","lat":1,"lon":2,"range":3})")).find("MAPLIST."),
              std::string::npos);
    json twice = ok;
    twice["maps"].push_back(ok["maps"][0]);
    EXPECT_NE(err(twice).find("two maps are named A"), std::string::npos);
    // a coded format cannot hold a map drawn at this size at every scale: told, not mangled
    EXPECT_EQ(with("/maps/0/format", "compressed"), "no error");
}

TEST(Recipe, GroupedMapsDoNotCoverEachOthersCentres) {
    json r = json::parse(R"({"sources":{},
        "maps":[{"name":"A","area":{"lat":40,"lon":-100,"halfHeight":0.5,"halfWidth":0.5},"maxRange":32,"group":"g"},
                {"name":"B","area":{"lat":40.5,"lon":-100,"halfHeight":0.3,"halfWidth":0.3},"maxRange":32,"group":"g"},
                {"name":"C","area":{"lat":40.5,"lon":-100,"halfHeight":0.3,"halfWidth":0.3},"maxRange":32}]})");
    BuildOptions opt;
    opt.outDir = test::scratch("group").string();
    opt.quiet = true;
    auto rep = runRecipe(r, ".", opt);
    // 30 nautical miles apart: each of A and B holds less than that
    EXPECT_LT(rep.maps[0].entry.size, 30);
    EXPECT_LT(rep.maps[1].entry.size, 30);
    // C has the same area as B but no group, so it keeps the size its box gives.
    EXPECT_DOUBLE_EQ(rep.maps[2].entry.size, entrySize(Box::of(-100.3, 40.2, -99.7, 40.8), 32));
}
