// Tests that need the raw geographic data (not on every machine: they skip).
#include <gtest/gtest.h>

#include "MapFile.h"
#include "Recipe.h"
#include "Sources.h"
#include "TestSupport.h"

using namespace mapmake;

namespace {

MapFileData rebuilt(const std::string& recipe, const std::string& map, const std::string& tag) {
    BuildOptions opt;
    opt.dataDir = test::geodata().string();
    opt.outDir = test::scratch(tag).string();
    opt.only = {map};
    opt.quiet = true;
    runRecipeFile((test::recipes() / recipe).string(), opt);
    return readMapFile(readWholeFile((std::filesystem::path(opt.outDir) / "MAPS" / (map + ".MAP")).string()));
}

}  // namespace

TEST(RawData, CommittedMapsAreWhatTheRecipesMake) {
    if (test::geodata().empty()) GTEST_SKIP() << "no geographic data (set ZELT_GEODATA)";
    for (auto [recipe, map] : {std::pair{"usa.json", "COLORADO"}, {"usa.json", "NYCITY"}, {"world.json", "WORLD"}}) {
        BuildOptions opt;
        opt.dataDir = test::geodata().string();
        opt.outDir = test::scratch(std::string("same-") + map).string();
        opt.only = {map};
        opt.quiet = true;
        runRecipeFile((test::recipes() / recipe).string(), opt);
        std::string made = readWholeFile((std::filesystem::path(opt.outDir) / "MAPS" / (std::string(map) + ".MAP")).string());
        std::string shipped = readWholeFile((test::station() / "MAPS" / (std::string(map) + ".MAP")).string());
        EXPECT_TRUE(made == shipped) << map << ": run tools/mapmake/make-bundled-maps";
    }
}

TEST(RawData, AlaskaIsUnwrappedAndTheWorldCutAt180) {
    if (test::geodata().empty()) GTEST_SKIP() << "no geographic data (set ZELT_GEODATA)";
    // Alaska: the Aleutians beyond 180 continue west of the rest, no line jumps across.
    MapFileData ak = rebuilt("usa.json", "ALASKA", "ak");
    double westmost = 0;
    for (size_t i = 1; i < ak.records.size(); ++i) {
        auto &a = ak.records[i - 1], &b = ak.records[i];
        if (a.x == 0 || b.x == 0) continue;
        EXPECT_LT(std::abs(a.x - b.x) / ak.scale, 20) << "a line across the map";
        westmost = std::max(westmost, ak.originLonW - b.x / ak.scale);
    }
    EXPECT_GT(westmost, 185);   // west-positive beyond 180: the far Aleutians
    // The world: no line crosses from one edge to the other.
    MapFileData w = rebuilt("world.json", "WORLD", "world");
    for (size_t i = 1; i < w.records.size(); ++i) {
        auto &a = w.records[i - 1], &b = w.records[i];
        if (a.x == 0 || b.x == 0) continue;
        EXPECT_LT(std::abs(a.x - b.x) / w.scale, 180);
    }
}

TEST(RawData, TheNorthernBorderIsABorderNotACoast) {
    if (test::geodata().empty()) GTEST_SKIP() << "no geographic data (set ZELT_GEODATA)";
    MapFileData m = rebuilt("usa.json", "NDAKOTA", "nd");
    // Pieces of line along the 49th parallel (county lines end there too: only
    // pieces with both ends on it count).
    int onBorder = 0, asCoast = 0, attr = 0;
    bool prevOn = false;
    for (auto& r : m.records) {
        if (r.x == 0) { attr = r.y; prevOn = false; continue; }
        double lat = m.originLat - r.y / m.scale, lonW = m.originLonW - r.x / m.scale;
        bool on = std::fabs(lat - 49) < 0.01 && lonW > 97.5 && lonW < 104;
        if (on && prevOn) (attr == 6 ? onBorder : asCoast)++;
        prevOn = on;
    }
    EXPECT_GT(onBorder, 2);
    EXPECT_EQ(asCoast, 0);
}
