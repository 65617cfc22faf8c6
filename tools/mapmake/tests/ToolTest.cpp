// The mapmake program as a user runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "MapFile.h"
#include "Preview.h"
#include "Sources.h"
#include "TestSupport.h"

using namespace mapmake;

namespace {

// Returns the program's exit code. The log takes both output streams and is overwritten by each
// run, so read it before the next call.
int run(const std::string& args, const std::filesystem::path& log) {
    std::string cmd = std::string(MAPMAKE_EXE) + " " + args + " > " + log.string() + " 2>&1";
    return WEXITSTATUS(std::system(cmd.c_str()));
}

}  // namespace

// The steps depend on their order: check and preview read what build wrote, and the map is removed
// only once the good cases are done.
TEST(Tool, BuildCheckAndPreviewFromTheCommandLine) {
    auto dir = test::scratch("tool");
    auto log = dir / "log.txt";
    ASSERT_EQ(run("build " + (test::fixtures() / "recipe.json").string() + " --out " + dir.string(), log), 0)
        << readWholeFile(log.string());
    std::string out = readWholeFile(log.string());
    EXPECT_NE(out.find("WHOLE: "), std::string::npos);
    EXPECT_NE(out.find("wrote "), std::string::npos);
    ASSERT_EQ(run("check " + dir.string() + " MAPLIST.TST", log), 0) << readWholeFile(log.string());
    EXPECT_NE(readWholeFile(log.string()).find("5 maps, 0 with problems"), std::string::npos);
    auto png = dir / "view.png";
    // The list is named in lower case here though the file is MAPLIST.TST, so the lookup must
    // ignore case. Longitude on the command line is negative to the west.
    ASSERT_EQ(run("preview " + dir.string() + " maplist.tst --lat 38.5 --lon -104 --range 64 --png " + png.string(), log), 0)
        << readWholeFile(log.string());
    EXPECT_NE(readWholeFile(log.string()).find("ALPHA (entry"), std::string::npos);
    // A PNG file starts with one non-text byte, followed by the letters "PNG".
    EXPECT_EQ(readWholeFile(png.string()).substr(1, 3), "PNG");
    // a missing map makes check fail
    std::filesystem::remove(dir / "MAPS" / "ISLE.MAP");
    EXPECT_EQ(run("check " + dir.string() + " MAPLIST.TST", log), 1);
    EXPECT_NE(readWholeFile(log.string()).find("ISLE: MISSING"), std::string::npos);
}

TEST(Tool, UsageAndErrors) {
    auto dir = test::scratch("usage");
    auto log = dir / "log.txt";
    EXPECT_EQ(run("--help", log), 0);
    EXPECT_NE(readWholeFile(log.string()).find("mapmake build RECIPE.json"), std::string::npos);
    // Exit code 2 means a command the program does not know; 1 means a known command that failed.
    EXPECT_EQ(run("frobnicate", log), 2);
    EXPECT_EQ(run("build " + (dir / "none.json").string(), log), 1);
    EXPECT_NE(readWholeFile(log.string()).find("cannot open"), std::string::npos);
}

TEST(Tool, PreviewDrawsLinesWhereTheStationWould) {
    MapFileData m;
    m.originLat = 40;
    m.originLonW = 100;
    m.scale = 1000;
    // a line from one degree west of the origin to one degree east, along 40N
    m.records = {{0, 6}, {-1000, 0}, {1000, 0}};
    // "Town" has size 64, equal to the range, which is still enough to be drawn.
    m.labels = {{"Town", 40, 100, 64}, {"Tiny", 40.2, 100, 8}};
    Screen s;
    PreviewView v;
    v.lat = 40;
    v.lonW = 100;
    v.range = 64;
    int drawn = drawMap(s, m, v);
    EXPECT_EQ(drawn, 1);   // "Tiny" is too small for range 64
    // The view is centred on the map's origin, so (320, 175) is the screen centre, and 6 is the
    // attribute from the line's header.
    EXPECT_EQ(s.at(320, 175), 6);
    // one degree of longitude at 40N and range 64: 156.25 x 1.3714 x cos 40 = 164 pixels
    EXPECT_EQ(s.at(320 + 160, 175), 6);
    // The line ends about 164 pixels from the centre, so 160 is on it and 170 is past its end.
    EXPECT_EQ(s.at(320 + 170, 175), 0);
    EXPECT_EQ(s.at(320, 150), 0);
}
