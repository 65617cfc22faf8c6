// The maps, map lists and system files the station ships in data/station.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "Extras.h"
#include "MapFile.h"
#include "MapList.h"
#include "Sources.h"
#include "TestSupport.h"

using namespace mapmake;

namespace {

// Only LF is looked at: one without a CR directly before it fails, as does a non-empty text that
// does not end in CR LF. An empty string passes.
bool crlfOnly(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    return bytes.empty() || (bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
}

MapList list(const std::string& name) {
    return readMapList(readWholeFile((test::station() / "MAPLISTS" / name).string()));
}

}  // namespace

class BundledList : public ::testing::TestWithParam<const char*> {};

// Every map the list names exists and loads within the station's tables.
TEST_P(BundledList, EveryMapExistsAndFitsTheTables) {
    std::string name = GetParam();
    std::string bytes = readWholeFile((test::station() / "MAPLISTS" / name).string());
    EXPECT_TRUE(crlfOnly(bytes)) << name;
    MapList l = readMapList(bytes);
    ASSERT_GE(l.entries.size(), 2u);
    // readMapList keeps at most 170 entries, so a list of 200 lines reads as 170 and still fails
    // here.
    EXPECT_LT(l.entries.size(), 168u) << "the station warns from 168 maps on";
    std::set<std::string> seen;
    for (auto& e : l.entries) {
        SCOPED_TRACE(e.name);
        // insert() gives false in second when the name is already in the set, so a repeat is
        // reported and the loop goes on.
        EXPECT_TRUE(seen.insert(e.name).second) << "listed twice";
        EXPECT_LE(e.name.size(), 8u);
        // The cast matters: isupper and isdigit are undefined for a negative char, which a byte
        // above 127 can be.
        for (char c : e.name) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-');
        auto path = test::station() / mapPathOf(e.name);
        // A missing file ends the test for this list at once, because the read below needs it;
        // later entries are then not checked.
        ASSERT_TRUE(std::filesystem::exists(path));
        std::string mb = readWholeFile(path.string());
        EXPECT_TRUE(crlfOnly(mb));
        MapFileData m = readMapFile(mb);
        // storedRecords() is the count in the file's own format, which can differ from
        // m.records.size().
        EXPECT_LE(m.storedRecords(), 3000);
        EXPECT_LE(m.labels.size(), 199u);
        EXPECT_TRUE(!m.records.empty() || !m.labels.empty()) << "an empty map";
        EXPECT_GT(m.scale, 0);
        for (auto& r : m.records) {
            // x == 0 marks a header that starts a line, with its attribute in y. A real vertex
            // therefore never has x 0.
            if (r.x == 0) {
                EXPECT_TRUE(r.y == 2 || r.y == 3 || r.y == 6) << "attribute " << r.y;
            } else {
                ASSERT_LE(std::abs(r.x), 32767);
                ASSERT_LE(std::abs(r.y), 32767);
            }
        }
        for (auto& lab : m.labels) {
            // On an empty text, text[0] reads as the null character, so the three checks below
            // pass and only this one reports it.
            EXPECT_FALSE(lab.text.empty());
            EXPECT_NE(lab.text[0], '$');
            EXPECT_NE(lab.text[0], '#');
            EXPECT_NE(lab.text[0], ' ');
            // Printable ASCII only, 32 to 126. Where char is signed, bytes from 128 up are
            // negative and fail the first half; where it is unsigned, they fail the second.
            for (char c : lab.text) EXPECT_TRUE(c >= 32 && c < 127) << lab.text;
            EXPECT_GE(lab.size, 0.5) << lab.text;
            EXPECT_LE(std::fabs(lab.lat), 90);
        }
    }
    // The default view (the first three lines) shows entry 1.
    EXPECT_EQ(chooseEntry(l, l.lat, l.lonW, l.range), 1);
}

// Runs the test above once for each list file; GetParam() hands it the name.
INSTANTIATE_TEST_SUITE_P(Lists, BundledList, ::testing::Values("MAPLIST.USA", "MAPLIST.WLD"));

TEST(Bundled, TheMapChoiceFollowsTheView) {
    // lonE is east-positive, but chooseEntry takes west-positive longitude, so the loop negates
    // it: Denver's -104.99 goes in as 104.99.
    struct View { const char* list; double lat, lonE, range; const char* map; };
    const View views[] = {
        {"MAPLIST.USA", 45, -127.5, 2048, "USA"},
        {"MAPLIST.USA", 39, -97, 1024, "USA48"},
        {"MAPLIST.USA", 39, -105.5, 128, "COLORADO"},
        {"MAPLIST.USA", 39.74, -104.99, 8, "DENVER"},
        {"MAPLIST.USA", 40.75, -73.95, 16, "NYCITY"},
        {"MAPLIST.USA", 34.05, -118.24, 16, "LOSANGEL"},
        {"MAPLIST.USA", 41.88, -87.63, 8, "CHICAGO"},
        {"MAPLIST.USA", 61.2, -149.9, 512, "ALASKA"},
        {"MAPLIST.USA", 20.8, -157, 128, "HAWAII"},
        {"MAPLIST.WLD", 15, 0, 8192, "WORLD"},
        {"MAPLIST.WLD", 35.69, 139.69, 8, "TOKYO"},
        {"MAPLIST.WLD", 48.86, 2.35, 8, "PARIS"},
        {"MAPLIST.WLD", 51.51, -0.13, 8, "LONDON"},
    };
    for (auto& v : views) {
        MapList l = list(v.list);
        int e = chooseEntry(l, v.lat, -v.lonE, v.range);
        // chooseEntry counts entries from 1, hence the - 1 for the index. The name is compared
        // with v.map as text, not as a pointer.
        EXPECT_EQ(l.entries[static_cast<size_t>(e - 1)].name, v.map) << v.lat << " " << v.lonE << " at " << v.range;
    }
}

TEST(Bundled, PlacesSitOnTheirLabels) {
    // The label of a city is at the city: a station reported there sits on it.
    auto m = readMapFile(readWholeFile((test::station() / "MAPS" / "DENVER.MAP").string()));
    // Without this flag a map that had lost its Denver label would pass, since the checks in the
    // loop would never run. The 0.01 degree allowed is about 0.6 nautical miles in latitude.
    bool found = false;
    for (auto& l : m.labels)
        if (l.text == "Denver") {
            found = true;
            EXPECT_NEAR(l.lat, 39.739, 0.01);
            EXPECT_NEAR(l.lonW, 104.985, 0.01);
        }
    EXPECT_TRUE(found);
}

TEST(Bundled, CapGridRecords) {
    std::string bytes = readWholeFile((test::station() / "SYSTEM" / "CAPGRID.dat").string());
    EXPECT_TRUE(crlfOnly(bytes));
    std::vector<std::string> recs;
    size_t start = 0;
    // start moves past the CR LF before the next search uses it. "AB", CR LF, "C", CR LF gives i =
    // 2, then start = 4 and i = 5. Text after the last CR LF would not become a record; the
    // crlfOnly check covers that case.
    for (size_t i = bytes.find("\r\n"); i != std::string::npos; start = i + 2, i = bytes.find("\r\n", start))
        recs.push_back(bytes.substr(start, i - start));
    ASSERT_EQ(recs.size(), 37u);
    EXPECT_EQ(recs[0].substr(0, 3), "ALB");
    for (auto& r : recs) {
        SCOPED_TRACE(r);
        ASSERT_EQ(r.size(), 24u);
        CapGrid g = parseCapGridRecord(r);
        // Cells are a quarter of a degree, so north less rows / 4 is the south edge. westW is
        // west-positive, so subtracting columns / 4 below moves east.
        EXPECT_GE(g.north - g.rows * 0.25, 23.9);   // within the conterminous US and around it
        EXPECT_LE(g.north, 49.01);
        EXPECT_LE(g.westW, 125.01);
        EXPECT_GE(g.westW - g.columns * 0.25, 60.9);
        EXPECT_LE(g.columns * g.rows, 999);         // the cell numbers fit 3 characters
    }
}

TEST(Bundled, DxCallRecords) {
    std::string bytes = readWholeFile((test::station() / "SYSTEM" / "DXcalls.dat").string());
    EXPECT_TRUE(crlfOnly(bytes));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = bytes.find("\r\n"); i != std::string::npos; start = i + 2, i = bytes.find("\r\n", start))
        lines.push_back(bytes.substr(start, i - start));
    ASSERT_GT(lines.size(), 150u);
    EXPECT_EQ(lines.back(), "END,0,0");
    std::set<std::string> texts;
    // i + 1 < size leaves out the END line, which is not a call record.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        auto f = splitCsvLine(lines[i]);
        // Must stop the test on a wrong field count, as f[1] and f[2] are read below. stod throws
        // on text that is no number, which also fails the test.
        ASSERT_EQ(f.size(), 3u) << lines[i];
        EXPECT_TRUE(texts.insert(f[0]).second) << f[0];
        EXPECT_LE(std::fabs(std::stod(f[1])), 90);
        EXPECT_LE(std::fabs(std::stod(f[2])), 180);
    }
    EXPECT_TRUE(texts.count("W6"));
    EXPECT_TRUE(texts.count("JA1"));
    // west-positive: the US is positive, Japan negative
    for (auto& l : lines) {
        // rfind from position 0 matches only at the start of the line, and the comma keeps out
        // longer names that begin with W6.
        if (l.rfind("W6,", 0) == 0) {
            EXPECT_GT(std::stod(splitCsvLine(l)[2]), 100);
        }
        if (l.rfind("JA1,", 0) == 0) {
            EXPECT_LT(std::stod(splitCsvLine(l)[2]), -100);
        }
    }
}
