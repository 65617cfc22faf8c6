// The symbol chart and choosing a symbol by its name.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <map>
#include <set>
#include <filesystem>
#include <vector>

#include "core/Record.h"
#include "frontend/Snapshot.h"
#include "maps/SymbolChart.h"
#include "maps/SymbolTestSupport.h"

namespace zelt::test {
namespace {

namespace fs = std::filesystem;

// The golden image of the chart at its first showing. Set ZELT_UPDATE_GOLDEN
// to write it anew (only on purpose, after a deliberate change of a glyph,
// of the overlay font or of the chart).
const fs::path kGolden = fs::path(ZELT_SOURCE_DIR) / "tests/fixtures/symbols/chart.png";

std::vector<uint32_t> visible(const Display& d) {
    std::vector<uint32_t> rgb(static_cast<size_t>(d.width()) * d.height());
    visibleRgb(d, rgb.data());
    return rgb;
}

bool readPng(const fs::path& file, std::vector<uint32_t>& rgb, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (uint32_t{bytes[3 * i]} << 16) | (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
    return true;
}

struct SymbolChartTest : ::testing::Test, FakeStation {
    SymbolChartTest() { loadBundledFont(st); }
    Display& d() { return fake.display; }
};

TEST_F(SymbolChartTest, ChartMatchesItsGoldenImage) {
    showSymbolChart(st);
    const std::vector<uint32_t> actual = visible(d());
    if (std::getenv("ZELT_UPDATE_GOLDEN")) {
        fs::create_directories(kGolden.parent_path());
        ASSERT_TRUE(writePng(kGolden, actual.data(), d().width(), d().height()));
        // A copy four times the size, for looking at the glyphs.
        const int w = d().width() * 4, h = d().height() * 4;
        std::vector<uint32_t> big(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                big[static_cast<size_t>(y) * w + x] = actual[static_cast<size_t>(y / 4) * d().width() + x / 4];
        writePng(fs::path(ZELT_BINARY_DIR) / "symbol-chart-4x.png", big.data(), w, h);
    }
    std::vector<uint32_t> golden;
    int w = 0, h = 0;
    ASSERT_TRUE(readPng(kGolden, golden, w, h)) << kGolden;
    ASSERT_EQ(w, d().width());
    ASSERT_EQ(h, d().height());
    if (golden != actual) {
        const fs::path out = fs::path(ZELT_BINARY_DIR) / "symbol-chart-actual.png";
        writePng(out, actual.data(), d().width(), d().height());
        ADD_FAILURE() << "the chart differs from " << kGolden << "; it was written to " << out;
    }
}

TEST_F(SymbolChartTest, LayoutAndAlternatingShift) {
    showSymbolChart(st);
    // Nine codes to a row from the blank, every 72 pixels; the text beside.
    EXPECT_EQ(d().textAt(0, 2, 10), '!');
    EXPECT_EQ(d().textAt(0, 8, 55), 'A');
    EXPECT_EQ(d().textAt(0, 22, 28), '}');
    EXPECT_EQ(rtrim(mid(d().textRow(0, 22), 37)), "Table [/] for left one, Table [\\] for right");
    EXPECT_EQ(d().point(93, 22), 14);  // the anchor of "/!" at (21 + 72, 22)
    // The alternate "#" carries the overlay "3".
    EXPECT_EQ(cellPattern(d(), 41 + 216, 22, 0), "###/..#/.##/..#/###");
    // The area object "\l" spans from its place 8 pixels right and down.
    EXPECT_EQ(d().point(41 + 288, 22 + 224), 1);
    EXPECT_EQ(d().point(49 + 288, 30 + 224), 1);

    showSymbolChart(st);
    EXPECT_EQ(d().point(94, 23), 14);  // one pixel right and down
    EXPECT_EQ(d().point(93, 22), 0);
    EXPECT_EQ(d().textAt(0, 2, 10), '!');
    showSymbolChart(st);
    EXPECT_EQ(d().point(93, 22), 14);
}

struct ChooseSymbolTest : ::testing::Test, FakeStation {
    ChooseSymbolTest() {
        fake.dir.write("SYSTEM/Symbols.sys",
                       "/>Car\r\n/kPickup truck\r\n\\>Car with overlay\r\n/CCanoe\r\n/;Campsite\r\n"
                       "/_Weather station\r\n");
    }
    std::string choose(const std::string& keys) {
        fake.keyboard.type(keys);
        return chooseSymbolByName(st);
    }
};

TEST_F(ChooseSymbolTest, LetterThenNumberChoosesInListOrder) {
    EXPECT_EQ(choose("C1"), "/>");
    EXPECT_EQ(choose("C4"), "/;");
    EXPECT_EQ(choose("W1"), "/_");
    EXPECT_EQ(st.plot.symbolNames[0], "//None");
    EXPECT_EQ(st.plot.symbolNameCount, 6);
}

TEST_F(ChooseSymbolTest, OtherKeysChangeTheLetterOrStartAgain) {
    EXPECT_EQ(choose("CP1"), "/k");   // a letter at the choice: that letter's names
    EXPECT_EQ(choose("XP1"), "/k");   // no names: the letter can still change
    EXPECT_EQ(choose("C9P1"), "/k");  // a number beyond the choices: asked again
    EXPECT_EQ(choose("C-W1"), "/_");  // a key outside A to z: asked again
    EXPECT_EQ(choose("\r"), "");
    EXPECT_EQ(choose("C\r"), "");
}

TEST_F(ChooseSymbolTest, OverlaySymbolsAskForTheirCharacter) {
    EXPECT_EQ(choose("C27"), "7>");
    EXPECT_EQ(choose("C2Q"), "Q>");
    EXPECT_EQ(choose("C2-"), "\\>");
    EXPECT_EQ(choose("C2\r"), "\\>");
}

TEST_F(ChooseSymbolTest, ListIsLoadedOnce) {
    EXPECT_EQ(choose("C1"), "/>");
    fs::remove(fake.dir.path() / "SYSTEM/Symbols.sys");
    EXPECT_EQ(choose("C3"), "/C");
}

TEST_F(ChooseSymbolTest, MissingListIsReportedAndChoosesNothing) {
    fs::remove(fake.dir.path() / "SYSTEM/Symbols.sys");
    EXPECT_EQ(choose("C1"), "");
    EXPECT_EQ(st.trap.location, "Cant find SYSTEM\\SYMBOLS.SYS");
    const std::string note = fake.display.textRow(0, 1) + fake.display.textRow(0, 2);
    EXPECT_NE(note.find("system\\Symbols.sys-NotF"), std::string::npos) << note;
    EXPECT_NE(st.plot.symbolNames[0], "//None");
}

// The bundled name list: every symbol can be chosen with one digit after its
// first letter, and each names a symbol of one of the two tables once.
TEST(SymbolNames, BundledListIsChoosable) {
    const std::vector<std::string> lines = bundledLines("SYSTEM/Symbols.sys");
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), static_cast<size_t>(kSymbolNamesMax));
    std::map<char, int> perLetter;
    std::set<std::string> symbols;
    for (const std::string& l : lines) {
        ASSERT_GE(l.size(), 4u) << l;
        EXPECT_TRUE(l[0] == '/' || l[0] == '\\') << l;
        EXPECT_TRUE(l[2] >= 'A' && l[2] <= 'Z') << l;
        EXPECT_TRUE(symbols.insert(l.substr(0, 2)).second) << l;
        ++perLetter[l[2]];
    }
    for (const auto& [letter, n] : perLetter) EXPECT_LE(n, 9) << letter;
}

}  // namespace
}  // namespace zelt::test
