// The help screens: the frames and the memory read-out of the main help, the
// DX-cluster lines, the simplified help for new users, and the bundled help
// files laid out for those frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Help.h"
#include "platform/Display.h"
#include "support/FakePlatform.h"

namespace zelt {
namespace {

using test::FakeStation;

std::vector<std::string> bundledLines(const std::string& name) {
    std::ifstream in(std::filesystem::path(ZELT_SOURCE_DIR) / "data/station/SYSTEM" / name,
                     std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(Help, MainHelpFramesTheFileAndShowsTheMemory) {
    FakeStation f;
    f.fake.dir.write("SYSTEM/ZELTHLP.sys", " ZELT HELP\r\nleft side\r\n");
    Station& st = f.st;
    Display& d = f.fake.display;
    showHelp(st);
    EXPECT_EQ(st.exec.currentPage, "HELP");
    EXPECT_EQ(cols(d.textRow(0, 1), 1, 10), " ZELT HELP");
    EXPECT_EQ(cols(d.textRow(0, 2), 1, 9), "left side");
    EXPECT_EQ(d.point(60, 18), 14);   // the yellow frame of the title row to 1.3h
    EXPECT_EQ(d.point(200, 4), 14);   // the filled title box from x = 120
    EXPECT_EQ(d.point(5, 140), 15);   // white line at 10h
    EXPECT_EQ(d.point(600, 238), 15); // and at 17h
    EXPECT_EQ(d.point(330, 100), 15); // the divider
    EXPECT_EQ(d.point(330, 300), 0);  // which ends at 17h
    EXPECT_EQ(d.point(639, 200), 15); // the white frame to 23h
    EXPECT_EQ(d.point(100, 322), 15);
    const std::string memory(fromCol(d.textRow(0, 1), 52));
    EXPECT_EQ(cols(memory, 1, 8), " Memory:");
    EXPECT_NE(memory.find("M free"), std::string::npos) << memory;
    EXPECT_EQ(memoryReadout().size(), 29u);
    EXPECT_EQ(d.textRow(0, 4).find("ALL DX spots"), std::string::npos);
}

TEST(Help, DxClusterModeAddsItsKeys) {
    FakeStation f;
    f.fake.dir.write("SYSTEM/ZELTHLP.sys", "help\r\n");
    f.st.settings.dxMode = -1;
    showHelp(f.st);
    Display& d = f.fake.display;
    EXPECT_EQ(cols(d.textRow(0, 4), 2, 17), "A - ALL DX spots");
    EXPECT_EQ(cols(d.textRow(0, 6), 2, 20), "D - DX Message List");
    EXPECT_EQ(cols(d.textRow(0, 16), 44, 64), "alt-F Filter DX spots");
}

TEST(Help, NewUserHelpShowsItsTitleAndWaitsForAKey) {
    FakeStation f;
    f.fake.dir.write("SYSTEM/HELPNEW.sys", "\r\n\r\n\r\nPress P for the positions.\r\n");
    f.fake.keyboard.type("x");
    showNewUserHelp(f.st);
    Display& d = f.fake.display;
    EXPECT_EQ(f.st.exec.currentPage, "HELPNEW");
    EXPECT_EQ(cols(d.textRow(0, 2), 3, 33), " SIMPLIFIED HELP FOR NEW USERS ");
    EXPECT_EQ(cols(d.textRow(0, 4), 1, 26), "Press P for the positions.");
    EXPECT_EQ(d.point(600, 30), 14);  // the yellow title box to 2.6h
    EXPECT_EQ(d.point(0, 200), 15);   // the white frame
    EXPECT_TRUE(f.fake.keyboard.keys.empty());  // the key answered "Hit any key"
}

// The bundled help files fit their screens: one page each, so the frames are
// drawn at once, and the main help keeps clear of its lines and divider.
TEST(Help, BundledHelpFilesFitTheirFrames) {
    const auto help = bundledLines("ZELTHLP.sys");
    ASSERT_FALSE(help.empty());
    EXPECT_LE(help.size(), 23u);
    for (size_t i = 0; i < help.size(); ++i) {
        const std::string& line = help[i];
        const int row = static_cast<int>(i) + 1;
        EXPECT_LE(line.size(), 79u) << "row " << row;
        if (row == 1) {
            EXPECT_LE(line.size(), 15u) << "the title box covers column 16 on";
        }
        if (row >= 2 && row <= 17 && line.size() >= 42) {
            EXPECT_EQ(colChar(line, 42), ' ') << "row " << row << " crosses the divider";
        }
    }
    const auto fresh = bundledLines("HELPNEW.sys");
    ASSERT_GE(fresh.size(), 4u);
    EXPECT_LE(fresh.size(), 23u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fresh[static_cast<size_t>(i)].find_first_not_of(' '),
                                          std::string::npos)
        << "rows 1 to 3 lie under the title box";
    for (const auto& line : fresh) EXPECT_LE(line.size(), 79u);
    // "U" asks for the new path on row 23 under the path help.
    EXPECT_LE(bundledLines("UNPROTO.sys").size(), 22u);
    for (const char* name : {"UNPROTO.sys", "SUMMARY.sys"}) {
        const auto lines = bundledLines(name);
        EXPECT_FALSE(lines.empty()) << name;
        for (const auto& line : lines) EXPECT_LE(line.size(), 80u) << name << ": " << line;
    }
}

}  // namespace
}  // namespace zelt
