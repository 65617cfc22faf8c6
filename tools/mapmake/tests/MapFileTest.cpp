/*
 * Writes maps and reads them back in the Plain, Compressed and LineFormat layouts, and pins parts
 * of the layout with literal text. A file has seven head lines, the format name, the records with
 * an end mark, then the labels. In memory a record with x 0 heads a line and the records after it
 * are its vertices. Round trips show that writer and reader agree, while the literal files catch a
 * change made to both alike.
 */
#include <gtest/gtest.h>

#include "MapFile.h"

using namespace mapmake;

namespace {

// Plain gets negative x values; the coded formats start at 101 to stay within their range. Plain x
// runs from -499 to 98 in steps of 3 and skips 0, which would read as a header. The 200-vertex
// line is long enough to be split in LineFormat.
MapFileData sample(MapFormat f) {
    MapFileData m;
    m.originLat = 39.5;
    m.originLonW = 105.25;
    m.scale = 600;
    m.format = f;
    int base = f == MapFormat::Plain ? -500 : 100;
    m.records.push_back({0, 6});
    for (int i = 0; i < 200; ++i) m.records.push_back({base + 3 * i + 1, 60 + (i * 7) % 300});
    m.records.push_back({0, 3});
    m.records.push_back({base + 11, 77});
    m.records.push_back({base + 12, 78});
    m.labels.push_back({"Denver", 39.7392, 104.9847, 512});
    m.labels.push_back({"CO_Colorado", 39, 105.5, 2048});
    return m;
}

}  // namespace

TEST(MapFile, CompressedVertexCode) {
    // Exact bytes are checked here because the loop below would still pass if encoder and decoder
    // changed together.
    std::string c = encodeVertex(100, 50);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(c[0]), 33);
    EXPECT_EQ(static_cast<unsigned char>(c[1]), 33);
    EXPECT_EQ(static_cast<unsigned char>(c[2]), 61);   // k = 4, m = 2
    for (int x : {kCodedMinX, 777, kCodedMaxX})
        for (int y : {kCodedMinY, 333, kCodedMaxY}) {
            std::string e = encodeVertex(x, y);
            int dx, dy;
            decodeVertex(e[0], e[1], e[2], dx, dy);
            EXPECT_EQ(dx, x);
            EXPECT_EQ(dy, y);
        }
    // One step past a limit throws; the value is not clamped or wrapped.
    EXPECT_THROW(encodeVertex(kCodedMaxX + 1, 100), MapFormatError);
    EXPECT_THROW(encodeVertex(200, kCodedMinY - 1), MapFormatError);
}

TEST(MapFile, EveryFormatReadsBackWhatWasWritten) {
    for (MapFormat f : {MapFormat::Plain, MapFormat::Compressed, MapFormat::LineFormat}) {
        MapFileData m = sample(f);
        std::string bytes = writeMapFile(m);
        MapFileData r = readMapFile(bytes);
        EXPECT_EQ(r.format, f);
        EXPECT_DOUBLE_EQ(r.originLat, 39.5);
        EXPECT_DOUBLE_EQ(r.originLonW, 105.25);
        EXPECT_DOUBLE_EQ(r.scale, 600);
        ASSERT_EQ(r.labels.size(), 2u);
        EXPECT_EQ(r.labels[1].text, "CO_Colorado");
        EXPECT_NEAR(r.labels[0].lonW, 104.9847, 1e-9);
        EXPECT_DOUBLE_EQ(r.labels[1].size, 2048);
        // the vertices, in order, whatever the headers
        std::vector<std::pair<int, int>> a, b;
        for (auto& x : m.records) if (x.x) a.push_back({x.x, x.y});
        for (auto& x : r.records) if (x.x) b.push_back({x.x, x.y});
        // No two neighbouring vertices of the sample are equal, so dropping adjacent repeats
        // removes only the joints added by splitting.
        if (f == MapFormat::LineFormat) {
            // long lines are split, repeating the joining vertex
            b.erase(std::unique(b.begin(), b.end()), b.end());
        }
        EXPECT_EQ(a, b) << formatName(f);
        // Each line costs what recordsForLine says for its vertex count, and the file has one
        // record more than the two lines together.
        EXPECT_EQ(r.storedRecords(), recordsForLine(f, 200) + recordsForLine(f, 2) + 1) << formatName(f);
        // DOS text: every line ends CR LF
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r');
            }
        }
    }
}

TEST(MapFile, PlainLayout) {
    MapFileData m;
    m.originLat = 10;
    m.originLonW = -20.5;
    m.scale = 1000;
    m.records = {{0, 6}, {5, -7}, {-3, 2}};
    m.labels = {{"Town", 10.5, -20.25, 16}};
    std::string s = writeMapFile(m);
    EXPECT_EQ(s.substr(0, 20), "10, origin latitude\r");
    EXPECT_NE(s.find("\r\n-20.5, origin longitude"), std::string::npos);
    // The header {0, 6} takes two lines, "0,0" and "6". The end mark is "0,-1" and "0", and the
    // labels follow it.
    EXPECT_NE(s.find("\r\nPlain\r\n0,0\r\n6\r\n5,-7\r\n-3,2\r\n0,-1\r\n0\r\nTown,10.5,-20.25,16\r\n"), std::string::npos);
}

TEST(MapFile, LineFormatLineOfThirtyCodesIsOneHeaderAndTenVertices) {
    std::string codes;
    // Ten vertices of three characters each make the thirty codes. The number before the comma
    // becomes y of the header, and the line "-1," ends the records.
    for (int i = 0; i < 10; ++i) codes += encodeVertex(200 + i, 100);
    std::string file = "1\r\n2\r\n600\r\n0\r\n0\r\n0\r\n0\r\nLineFormat\r\n12," + codes + "\r\n-1,\r\nA,1,2,3\r\n";
    MapFileData m = readMapFile(file);
    ASSERT_EQ(m.records.size(), 11u);
    EXPECT_EQ(m.records[0].x, 0);
    EXPECT_EQ(m.records[0].y, 12);
    EXPECT_EQ(m.records[10].x, 209);
    ASSERT_EQ(m.labels.size(), 1u);
}

TEST(MapFile, FilesTheStationCouldNotLoadAreRefused) {
    // The head stops after three of its seven lines.
    EXPECT_THROW(readMapFile("1\r\n2\r\n3\r\n"), MapFormatError);
    EXPECT_THROW(readMapFile("1\r\n2\r\n3\r\n0\r\n0\r\n0\r\n0\r\nPlain\r\n0,0\r\n6\r\n5,5\r\n"), MapFormatError);   // no end
    EXPECT_THROW(readMapFile("1\r\n2\r\n3\r\n0\r\n0\r\n0\r\n0\r\nPlain\r\nfive\r\n"), MapFormatError);
    EXPECT_THROW(readMapFile("1\r\n2\r\n3\r\n0\r\n0\r\n0\r\n0\r\nPlain\r\n0,-1\r\n0\r\nno fields\r\n"), MapFormatError);
    // An overlong label is cut, not refused; the twelfth character kept is the space after "long".
    MapFileData m = readMapFile("1\r\n2\r\n3\r\n0\r\n0\r\n0\r\n0\r\nPlain\r\n0,-1\r\n0\r\nA very long label text,1,2,3\r\n");
    EXPECT_EQ(m.labels[0].text, "A very long ");   // 12 characters kept
}
