// Map files: the three formats, labels, the table limits and the path rules.
#include <gtest/gtest.h>

#include <vector>

#include "maps/MapFile.h"
#include "maps/MapTestSupport.h"

namespace zelt::test {
namespace {

using Points = std::vector<std::pair<int, int>>;

// Writes or picks map files in the simulated folder, reads them through readMapFile and compares
// the resulting slot. A slot holds one flat list of records counted from 1: a record with x = 0 is
// a header whose y is the attribute of the polyline, and the vertices follow it until the next
// header. The plain, Compressed and LineFormat files differ only in how they spell this list.
// Labels are counted from 1 as well.
Points pointsOf(const MapSlot& slot) {
    Points p;
    for (int i = 1; i <= slot.pointCount; ++i) p.emplace_back(slot.x[i], slot.y[i]);
    return p;
}

// Eight lines come before the points: origin latitude, origin longitude, scale, four zeros and the
// format name. The text after the comma on the first line must not disturb the latitude.
std::string header(const std::string& format) {
    return "39.0,origin\r\n77.0\r\n600\r\n0\r\n0\r\n0\r\n0\r\n" + format + "\r\n";
}

struct MapFileTest : MapFixture {
    MapSlot slot;
    std::string format;
    // Each read starts from an empty slot, so points and labels of an earlier file cannot satisfy
    // a later check. The result is an error number, 0 for success, and the default aspect of 1
    // leaves y as the file has it.
    int read(const std::string& path, double yAspect = 1) {
        slot = MapSlot{};
        return readMapFile(st.platform.files, path, yAspect, slot, format);
    }
};

TEST(MapFileCode, DecodesTheCompressedVertex) {
    int x = 0, y = 0;
    decodeVertex(33, 33, 61, 1, x, y);  // k = 4, m = 2
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // 50 x 0.5714286 is 28.57, so cutting the fraction off instead of rounding would give 28.
    decodeVertex(33, 33, 61, 0.5714286, x, y);
    EXPECT_EQ(y, 29);  // 50 x yAspect, rounded
}

TEST(MapFilePath, NameRules) {
    EXPECT_EQ(mapFilePath("BALTO"), "MAPS\\BALTO.MAP");
    EXPECT_EQ(mapFilePath("BALTO                "), "MAPS\\BALTO.MAP");
    EXPECT_EQ(mapFilePath("C:\\X\\Y.MAP"), "C:\\X\\Y.MAP");
    EXPECT_EQ(mapFilePath("\\OTHER\\AREA"), "\\OTHER\\AREA.MAP");
    // The two leading dots stand before the third character and are skipped; the dot of ".MAP" is
    // what keeps a second extension away.
    EXPECT_EQ(mapFilePath("..\\UP.MAP"), "..\\UP.MAP");
    EXPECT_EQ(mapFilePath("AB.C"), "MAPS\\AB.C");      // "." at the third character
    EXPECT_EQ(mapFilePath("A.B"), "MAPS\\A.B.MAP");    // "." before it does not count
}

TEST_F(MapFileTest, PlainAndCompressedGiveTheSameMap) {
    const Points expected = {{0, 3}, {100, 50}, {200, 50}, {200, 150}, {0, 4}, {-100, -50}, {-200, -50}};
    for (const char* path : {"MAPS\\PLAIN.MAP", "MAPS\\COMP.MAP"}) {
        ASSERT_EQ(read(path), 0) << path;
        EXPECT_EQ(pointsOf(slot), expected) << path;  // the 0,-1 end marker is not stored
        EXPECT_EQ(slot.originLat, 39);
        EXPECT_EQ(slot.originLon, 77);
        EXPECT_EQ(slot.scale, 600);
        ASSERT_EQ(slot.labelCount, 3);
        // Label texts are padded with blanks to 12 characters.
        EXPECT_EQ(slot.labels[1].text, "BALTIMORE   ");
        EXPECT_FLOAT_EQ(slot.labels[1].lat, 39.29f);
        EXPECT_FLOAT_EQ(slot.labels[1].lon, 76.61f);
        EXPECT_FLOAT_EQ(slot.labels[1].size, 16);
        EXPECT_EQ(slot.labels[2].text, "ZZ_MARYLAND ");
        EXPECT_EQ(slot.labels[3].text, "$-5HOME     ");
    }
    read("MAPS\\COMP.MAP");
    EXPECT_EQ(format, "Compressed");
}

TEST_F(MapFileTest, LineFormatLineOfTenVertices) {
    ASSERT_EQ(read("MAPS\\LINE.MAP"), 0);
    EXPECT_EQ(format, "LineFormat");
    const Points p = pointsOf(slot);
    // One header and ten vertices, then one header and two vertices: 1 + 10 + 1 + 2 = 14. The
    // vector counts from 0, unlike the slot.
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ(p[0], std::make_pair(0, 12));
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(p[i], std::make_pair(10 * i, 5 * i));
    EXPECT_EQ(p[11], std::make_pair(0, 8));
    EXPECT_EQ(p[13], std::make_pair(-200, -50));
    EXPECT_EQ(slot.labelCount, 3);
}

TEST_F(MapFileTest, PlainYIsScaledByTheAspect) {
    ASSERT_EQ(read("MAPS\\PLAIN.MAP", 0.5714286), 0);
    EXPECT_EQ(slot.y[2], 29);   // 50 x 0.5714286 = 28.57
    EXPECT_EQ(slot.y[4], 86);   // 150 x 0.5714286 = 85.71
    // Scaling the attribute too would turn 3 into 1.71, stored as 2.
    EXPECT_EQ(slot.y[1], 3);    // attributes are not scaled
}

TEST_F(MapFileTest, OversizedFileKeepsTheFirstRecordsAndLabels) {
    // 310 polylines of a header and 9 vertices: 3100 records, then 250 labels.
    std::string body;
    for (int l = 0; l < 310; ++l) {
        body += "0,0\r\n7\r\n";
        for (int v = 1; v <= 9; ++v) body += std::to_string(v) + "," + std::to_string(l) + "\r\n";
    }
    body += "0,-1\r\n0\r\n";
    for (int i = 1; i <= 250; ++i) body += "L" + std::to_string(i) + ",39,77,8\r\n";
    fake.dir.write("MAPS/BIG.MAP", header("plain") + body);
    ASSERT_EQ(read("MAPS\\BIG.MAP"), 0);
    // Record 3000 is the ninth vertex of polyline 300, so the cut falls on a vertex and nothing
    // more is dropped. The surplus points must still be read up to the end marker, or the labels
    // behind it would not be found.
    EXPECT_EQ(slot.pointCount, 3000);
    EXPECT_NE(slot.x[3000], 0);
    EXPECT_EQ(slot.labelCount, 199);
    EXPECT_EQ(slot.labels[199].text, "L199        ");

}

TEST_F(MapFileTest, NeverEndsOnAHeader) {
    std::string body;
    for (int l = 0; l < 299; ++l) {
        body += "0,0\r\n7\r\n";
        for (int v = 1; v <= 9; ++v) body += std::to_string(v) + ",1\r\n";
    }
    // Record 2991 a header, 2992..2999 its vertices, 3000 the next header.
    body += "0,0\r\n7\r\n";
    for (int v = 1; v <= 8; ++v) body += std::to_string(v) + ",2\r\n";
    body += "0,0\r\n5\r\n3,3\r\n";
    fake.dir.write("MAPS/EDGE.MAP", header("plain") + body);
    ASSERT_EQ(read("MAPS\\EDGE.MAP"), 0);
    // 299 polylines fill 2990 records, and the last header would land exactly on 3000. It would
    // have no vertices behind it, so it is taken off again. The body has no end marker, and the
    // read still succeeds.
    EXPECT_EQ(slot.pointCount, 2999);
    EXPECT_NE(slot.x[2999], 0);
}

TEST_F(MapFileTest, AttributeBeyondAnyIntegerIsHeldToTheTable) {
    // In every format an attribute of 1E+32 (or -1E+32) is held to the
    // table's limits, and the points after it are read as before.
    const std::string big = "1" + std::string(32, '0');
    // Plain and Compressed give the attribute a line of its own after a 0,0 pair, while LineFormat
    // puts it in front of the vertices on the same line and ends with a single -1.
    const struct {
        const char* format;
        std::string body;
    } cases[] = {
        {"plain", "0,0\r\n" + big + "\r\n10,20\r\n0,0\r\n-" + big + "\r\n30,40\r\n0,-1\r\n0\r\n"},
        {"Compressed", " 0,0\r\n" + big + "\r\n'-a\r\n 0,0\r\n-" + big + "\r\n'-a\r\n 0,-1\r\n0\r\n"},
        {"LineFormat", big + ",'-a\r\n-" + big + ",'-a\r\n-1\r\n"},
    };
    for (const auto& c : cases) {
        fake.dir.write("MAPS/HUGE.MAP", header(c.format) + c.body);
        ASSERT_EQ(read("MAPS\\HUGE.MAP"), 0) << c.format;
        ASSERT_EQ(slot.pointCount, 4) << c.format;
        // The limits are those of a 16-bit integer. The value has to be held before it is
        // converted, because converting a floating-point number that the integer type cannot hold
        // is undefined in C++.
        EXPECT_EQ(slot.y[1], 32767) << c.format;
        EXPECT_EQ(slot.y[3], -32768) << c.format;
        EXPECT_NE(slot.x[4], 0) << c.format;
    }
}

TEST_F(MapFileTest, MissingFileReportsTheError) {
    // 53 is the BASIC error number for "File not found".
    EXPECT_EQ(read("MAPS\\NONE.MAP"), 53);
}

}  // namespace
}  // namespace zelt::test
