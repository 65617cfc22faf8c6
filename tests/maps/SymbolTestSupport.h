// Shared set-up of the symbol and plotting tests: a station over the fake
// platform with the bundled overlay font loaded, and pixel helpers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Station.h"
#include "platform/Display.h"
#include "support/FakePlatform.h"

namespace zelt::test {

// The lines of a bundled station file (line ends removed).
inline std::vector<std::string> bundledLines(const std::string& relative) {
    std::ifstream in(std::filesystem::path(ZELT_SOURCE_DIR) / "data/station" / relative,
                     std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline void loadBundledFont(Station& st) {
    const std::vector<std::string> lines = bundledLines("SYSTEM/CHARS.SYS");
    for (std::size_t i = 0; i < st.exec.charNames.size() && i < lines.size(); ++i)
        st.exec.charNames[i] = lines[i];
}

// The 3 x 5 cell of pixels from (x, y - 2) to (x + 2, y + 2): "#" where the
// pixel has the colour, "." elsewhere, rows separated by "/".
inline std::string cellPattern(const Display& d, int x, int y, int colour) {
    std::string out;
    for (int r = -2; r <= 2; ++r) {
        if (r > -2) out += '/';
        for (int c = 0; c <= 2; ++c) out += d.point(x + c, y + r) == colour ? '#' : '.';
    }
    return out;
}

// Pixels of the colour within the box (inclusive).
inline int countIn(const Display& d, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += d.point(x, y) == colour;
    return n;
}

inline int countAll(const Display& d, int colour) {
    return countIn(d, colour, 0, 0, d.width() - 1, d.height() - 1);
}

// True when both displays' active pages hold the same pixels.
inline bool samePixels(const Display& a, const Display& b) {
    const size_t n = static_cast<size_t>(a.width()) * a.height();
    const uint8_t* pa = a.pagePixels(a.activePage());
    const uint8_t* pb = b.pagePixels(b.activePage());
    return std::equal(pa, pa + n, pb);
}

}  // namespace zelt::test
