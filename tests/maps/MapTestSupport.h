// Shared set-up of the map tests: a station over the fake platform with the
// map fixtures copied into its directory and the marker image made.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Station.h"
#include "platform/Display.h"
#include "support/FakePlatform.h"

namespace zelt::test {

inline void copyMapFixtures(const FakeStation& f) {
    std::filesystem::copy(std::filesystem::path(ZELT_SOURCE_DIR) / "tests/fixtures/maps",
                          f.fake.dir.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

// The yellow circle of radius 4 captured as a 9 x 7 block, as start-up makes it.
inline void makeTestMarker(Station& st) {
    Display& d = st.platform.display;
    d.circle(4, 3, 4, 14);
    st.exec.markerImage = d.get(0, 0, 8, 6);
    d.clear();
}

struct MapFixture : ::testing::Test, FakeStation {
    MapFixture() {
        copyMapFixtures(*this);
        makeTestMarker(st);
        st.exec.currentPage = "MAP";
        st.settings.mapListName = "MAPLIST.TST";
    }
    Display& display() { return st.platform.display; }
    int pixel(double x, double y) { return display().point(x, y); }
    std::string row(int r) { return display().textRow(display().activePage(), r); }
    // Counts the pixels of a colour on the active page.
    int count(int colour) {
        int n = 0;
        for (int y = 0; y < display().height(); ++y)
            for (int x = 0; x < display().width(); ++x) n += display().point(x, y) == colour;
        return n;
    }
};

}  // namespace zelt::test
