/*
 * Covers reading and writing a map list, choosing an entry for a view, and working out an entry's
 * size and file path. A list has four head lines, notes up to the BEGIN mark, then entries.
 * chooseEntry lets the last fitting entry win, so the order of the lines matters: wide maps come
 * first and detailed ones after.
 */
#include <gtest/gtest.h>

#include "MapList.h"

using namespace mapmake;

TEST(MapList, ReadsAsTheStationDoes) {
    std::string text =
        "39.5, latitude\r\n98.5\r\n100, rounded down to 64\r\n0,!ZELT1<comment>\r\n"
        "any notes\r\n* BEGIN *\r\n"
        "USA,39,98,2000,the fallback\r\n"
        " BLANK,1,2,3\r\n"
        "*STAR,1,2,3\r\n"
        "\r\n"
        "CO,39,105.5,257,Colorado, with counties\r\n";
    // After BEGIN, lines that are empty or start with a space or a star are skipped, leaving USA
    // and CO. Commas after the fourth stay in the comment.
    MapList l = readMapList(text);
    EXPECT_DOUBLE_EQ(l.lat, 39.5);
    EXPECT_DOUBLE_EQ(l.range, 64);
    ASSERT_EQ(l.notes.size(), 1u);
    ASSERT_EQ(l.entries.size(), 2u);
    EXPECT_EQ(l.entries[1].name, "CO");
    EXPECT_DOUBLE_EQ(l.entries[1].lonW, 105.5);
    EXPECT_EQ(l.entries[1].comment, "Colorado, with counties");
    std::string many = "1\r\n2\r\n128\r\n0\r\n* BEGIN *\r\n";
    for (int i = 0; i < 200; ++i) many += "M" + std::to_string(i) + ",1,2,3\r\n";
    // Entries past the 170th are dropped without an error.
    EXPECT_EQ(readMapList(many).entries.size(), 170u);
    EXPECT_DOUBLE_EQ(readMapList(many).range, 128);
}

TEST(MapList, WritesTheFourHeadLinesNotesAndEntries) {
    MapList l;
    l.lat = 45;
    l.lonW = 127.5;
    l.range = 2048;
    l.notes = {"made for a test"};
    l.entries = {{"USA", 45, 127.5, 4653, "whole"}, {"CO", 39, 105.55, 257, ""}};
    std::string s = writeMapList(l);
    // An empty comment is written without its comma, as the CO line shows.
    EXPECT_EQ(s, "45, default latitude\r\n127.5, default longitude (west positive)\r\n"
                 "2048, default range (nautical miles)\r\n0, not used\r\nmade for a test\r\n* BEGIN *\r\n"
                 "USA,45,127.5,4653,whole\r\nCO,39,105.55,257\r\n");
    MapList back = readMapList(s);
    EXPECT_EQ(back.entries.size(), 2u);
    EXPECT_DOUBLE_EQ(back.entries[0].size, 4653);
}

TEST(MapList, TheLastEntryThatHoldsTheViewIsChosen) {
    MapList l;
    l.entries = {{"BIG", 39, 98, 3000, ""}, {"STATE", 39, 105.5, 257, ""}, {"CITY", 39.74, 104.99, 63, ""}};
    EXPECT_EQ(chooseEntry(l, 39.74, 104.99, 16), 3);
    EXPECT_EQ(chooseEntry(l, 39.74, 104.99, 64), 2);     // 64 + 0 is not below 63
    EXPECT_EQ(chooseEntry(l, 39, 105.5, 256), 2);
    // The comparison is strict: 257 is not below STATE's 257, so BIG is chosen.
    EXPECT_EQ(chooseEntry(l, 39, 105.5, 257), 1);
    EXPECT_EQ(chooseEntry(l, -30, -20, 64), 1);          // nothing holds it: entry 1
    // 60 x |dLat| + range < size: 1.1 degrees south of CITY at range 2 is too far
    EXPECT_EQ(chooseEntry(l, 38.64, 104.99, 2), 2);
    // One degree gives 60 + 2 = 62, just below CITY's 63.
    EXPECT_EQ(chooseEntry(l, 38.74, 104.99, 2), 3);
}

// Half the height counts 60 a degree and half the width 45 times the cosine. The sum 128 + 125.8 +
// 1 rounds up to 255. The added one lets a centred view at the full range pass chooseEntry's
// strict test.
TEST(MapList, EntrySizeAndFilePaths) {
    // 60 x 2 = 120 against 45 x cos(37) x 3.5 = 125.8: the larger plus the range and one
    EXPECT_DOUBLE_EQ(entrySize(Box::of(-109, 37, -102, 41), 128), std::ceil(128 + 45 * cosDeg(37) * 3.5 + 1));
    EXPECT_DOUBLE_EQ(entrySize(Box::of(-1, -1, 1, 1), 10), std::ceil(10 + 60 + 1));   // across the equator: cos 0
    EXPECT_EQ(mapPathOf("BALTO"), "MAPS/BALTO.MAP");
    EXPECT_EQ(mapPathOf("BALTO   "), "MAPS/BALTO.MAP");
    EXPECT_EQ(mapPathOf("AB.TXT"), "MAPS/AB.TXT");
    EXPECT_EQ(mapPathOf(".X"), "MAPS/.X.MAP");   // a "." before the third character does not count
    // A path with a drive or a leading backslash is not put under MAPS, but still gets .MAP if it
    // has no extension.
    EXPECT_EQ(mapPathOf("C:\\X\\Y.MAP"), "C:/X/Y.MAP");
    EXPECT_EQ(mapPathOf("\\OTHER\\Z"), "/OTHER/Z.MAP");
}
