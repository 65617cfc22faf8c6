// The pixels of every symbol and of whole plots, held against a record of the
// pages they gave when first written: the fast paths of the line, circle and
// macro drawing (integer stepping, parsed macros, turn tables) must put
// exactly the pixels the plain drawing put, whatever the colour, course,
// sub-pixel position, clipping at the page edges and the pixels already on
// the page. Set ZELT_UPDATE_GOLDEN to write the record anew (only on purpose,
// after a deliberate change of a drawing).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "core/Record.h"
#include "exec/ExecState.h"
#include "maps/Projection.h"
#include "maps/StationPlot.h"
#include "maps/SymbolTestSupport.h"
#include "maps/Symbols.h"

namespace zelt::test {
namespace {

namespace fs = std::filesystem;

const fs::path kRecord = fs::path(ZELT_SOURCE_DIR) / "tests/fixtures/symbols/drawings.txt";

// FNV-1a over the active page.
std::string pageHash(const Display& d) {
    const uint8_t* p = d.pagePixels(d.activePage());
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < static_cast<size_t>(d.width()) * d.height(); ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::map<std::string, std::string> readRecord() {
    std::map<std::string, std::string> out;
    std::ifstream in(kRecord);
    std::string line;
    while (std::getline(in, line)) {
        const auto blank = line.rfind(' ');
        if (blank != std::string::npos) out[line.substr(0, blank)] = line.substr(blank + 1);
    }
    return out;
}

// A small stand-in for the map under the symbols: lines of two colours that
// fills have to stop at or run over.
void mapLines(Display& d) {
    for (int i = 0; i < 12; ++i) {
        d.line(0, 13 + 29 * i, 639, 40 + 25 * i, 2);
        d.line(17 + 53 * i, 0, 40 + 50 * i, 349, 6);
    }
}

struct PlotPixelsTest : ::testing::Test, FakeStation {
    PlotPixelsTest() {
        loadBundledFont(st);
        st.exec.currentPage = page::kMap;
        st.exec.utcStamp = "151200z";
        st.settings.centreLat = 39;
        st.settings.centreLon = 77;
        st.settings.range = 64;
        computeCosCentreLat(st);
        computeDerivedValues(st);
    }
    Display& d() { return fake.display; }

    // Every case of one symbol drawn over the map lines: colours, courses,
    // whole, half and quarter pixels, and anchors at and beyond the edges.
    void drawCases(const std::string& symbol) {
        static constexpr int kColours[] = {15, 8, 14, 1, 10};
        static constexpr double kCourses[] = {0, 45, 90, 137.4, 180, 300, 359.5};
        static constexpr double kFractions[] = {0, 0.5, 0.25, 0.75, -0.5};
        int k = 0;
        for (int colour : kColours)
            for (double course : kCourses) {
                const double frac = kFractions[k % 5];
                const double x = 20 + (k * 53) % 600 + frac, y = 15 + (k * 29) % 320 + frac;
                DrawSymbol(st, {.symbol = symbol, .x = x, .y = y, .colour = colour, .course = course});
                ++k;
            }
        for (auto [x, y] : {std::pair{2.0, 2.0}, {637.5, 348.0}, {-3.0, 175.0}, {320.0, 352.5}})
            DrawSymbol(st, {.symbol = symbol, .x = x, .y = y, .colour = 15, .course = 45});
    }

    // A P-list of 143 entries of varied symbols, report types, courses,
    // speeds, stamps and labels.
    void fillPlist() {
        const char* symbols[] = {"/>", "/k", "/-", "/#", "\\#", "/_", "/[", "/a", "/v", "/u", "/'",
                                 "/^", "/5", "3>", "/&", "/y", "/O", "\\^", "/j", "/s", "/b", "S#",
                                 "/R", "/U", "\\n", "/r", "/g", "\\>", "\\s", "A0", "/$", "\\l"};
        const char types[] = {'!', '@', '=', '/', '*', '_'};
        uint32_t state = 4711;
        auto next = [&](int range) {
            state = state * 1664525u + 1013904223u;
            return static_cast<int>((state >> 8) % static_cast<uint32_t>(range));
        };
        auto position = [](double degrees, int digits, char hemisphere) {
            const int whole = static_cast<int>(degrees);
            char text[16];
            std::snprintf(text, sizeof text, "%0*d%05.2f%c", digits, whole, (degrees - whole) * 60, hemisphere);
            return std::string(text);
        };
        for (int i = 0; i <= 142; ++i) {
            const std::string sym = symbols[next(static_cast<int>(std::size(symbols)))];
            const double lat = 39 + (next(2400) - 1200) / 1000.0;
            const double lon = 77 + (next(3600) - 1800) / 1000.0;
            // One draw after the other, in this order: the order in which an
            // expression's operands are worked out is the compiler's choice.
            const int speed = next(60);
            const int course = next(360) + 1;
            const bool noon = next(2) != 0;
            const char type = types[next(6)];
            char field[8];
            std::snprintf(field, sizeof field, "%03d/%03d", course, speed);
            char name[10];
            std::snprintf(name, sizeof name, "K%dXYZ-%d", i % 10, i % 16);
            const std::string e = fit(name, 9) + " " + type + "15" + (noon ? "1200z" : "0930z") +
                                  position(lat, 2, 'N') + sym[0] + position(lon, 3, 'W') + sym[1] +
                                  field + " PHG5132 on the road";
            st.tables.plist[static_cast<size_t>(i)] = fit(e, kRecordWidth);
        }
        st.tables.plistCount = 142;
    }
};

TEST_F(PlotPixelsTest, SymbolsAndPlotsDrawTheRecordedPixels) {
    std::map<std::string, std::string> actual;
    // Every code of both tables and of two overlay tables.
    for (char table : {'/', '\\', 'S', '3'})
        for (int code = 0x21; code < 0x7f; ++code) {
            const std::string symbol{table, static_cast<char>(code)};
            d().clear();
            mapLines(d());
            drawCases(symbol);
            actual["symbol " + symbol] = pageHash(d());
        }
    // The whole P-list in the plotting modes.
    fillPlist();
    const std::pair<const char*, std::function<void()>> modes[] = {
        {"plain", [] {}},
        {"no-dead-reckoning", [&] { st.settings.deadReckoning = 0; }},
        {"phg", [&] { setPhgMode(st, -1); }},
        {"fading", [&] { st.exec.sw.fading = true; }},
        {"dots", [&] { st.plot.dotsMode = true; }},
        {"range-16", [&] {
             st.settings.range = 16;
             computeDerivedValues(st);
         }},
    };
    for (const auto& [name, set] : modes) {
        set();
        d().clear();
        mapLines(d());
        plotAllStations(st);
        actual[std::string("plot ") + name] = pageHash(d());
    }
    // A commit's new report and old position, and the track replay's look.
    for (auto [name, look, mode] : {std::tuple{"new-report", PlotLook::Usual, PlotMode::NewReport},
                                    std::tuple{"old-position", PlotLook::Usual, PlotMode::OldPosition},
                                    std::tuple{"replay", PlotLook::Replay, PlotMode::Plain}}) {
        d().clear();
        mapLines(d());
        for (int i = 0; i <= 142; ++i) DrwUnit(st, look, i, "", 3, mode);
        actual[std::string("unit ") + name] = pageHash(d());
    }

    if (std::getenv("ZELT_UPDATE_GOLDEN")) {
        fs::create_directories(kRecord.parent_path());
        std::ofstream out(kRecord);
        for (const auto& [what, hash] : actual) out << what << ' ' << hash << '\n';
    }
    const std::map<std::string, std::string> recorded = readRecord();
    ASSERT_EQ(recorded.size(), actual.size()) << kRecord;
    for (const auto& [what, hash] : actual) EXPECT_EQ(recorded.at(what), hash) << what;
}

}  // namespace
}  // namespace zelt::test
