// The MAPS menu and its submenus: the switches they change and the action
// each hands back to the dispatcher.
#include <gtest/gtest.h>

#include "core/Record.h"
#include "maps/MapMenu.h"
#include "maps/MapTestSupport.h"
#include "support/Keys.h"

namespace zelt::test {
namespace {

// Scripts keystrokes through the fake keyboard into mapsMenu and checks both the action it returns
// and the state it changes. Switches live in the fixture's st, so they carry over from one menu
// call to the next within a test, and the order of the calls matters. Only the zoom key is reset
// for each call.
struct MapMenuTest : MapFixture {
    int menu(const std::string& keys) {
        fake.keyboard.type(keys);
        // Emptied first, so a key left by an earlier call cannot satisfy the next check.
        zoomKey.clear();
        return mapsMenu(st, zoomKey);
    }
    std::string zoomKey;
};

TEST_F(MapMenuTest, ZoomEntriesHandBackTheirKey) {
    EXPECT_EQ(menu("D"), kMapZoomKey);
    EXPECT_EQ(zoomKey, test::extKey(doskey::kPgDn));
    EXPECT_EQ(menu("U"), kMapZoomKey);
    EXPECT_EQ(zoomKey, test::extKey(doskey::kPgUp));
    EXPECT_EQ(menu("G"), kMapGoHome);  // the notice comes after the redraw
    EXPECT_EQ(zoomKey, test::extKey(doskey::kHome));
    EXPECT_EQ(menu("\r"), kMapNothing);
}

TEST_F(MapMenuTest, Features) {
    MapState& m = st.maps;
    EXPECT_EQ(menu("FB"), kMapRedraw);
    EXPECT_FALSE(m.showBorders);
    EXPECT_EQ(menu("F*"), kMapRedraw);
    EXPECT_FALSE(m.railroadsBright);
    EXPECT_EQ(menu("FC"), kMapRedraw);  // switched off: full redraw
    EXPECT_EQ(menu("FC"), kMapStations);  // on again: the stations re-plotted
    EXPECT_EQ(menu("FL3\r"), kMapLabels);
    EXPECT_EQ(m.labelColour, 3);
    // 9 is not taken as a label colour: the 3 set just before stays, though the action is still
    // kMapLabels.
    EXPECT_EQ(menu("FL9\r"), kMapLabels);
    EXPECT_EQ(m.labelColour, 3);
    // "All" off also takes roads, water and labels; on again restores everything.
    EXPECT_EQ(menu("FA"), kMapRedraw);
    EXPECT_FALSE(m.showMapLines);
    EXPECT_FALSE(m.showRoads);
    EXPECT_FALSE(m.showWater);
    EXPECT_EQ(m.labelColour, 0);
    // Both set by hand against their restored values, so the second "FA" has to change them.
    m.dimColours = true;
    m.showCalls = false;
    EXPECT_EQ(menu("FA"), kMapRedraw);
    EXPECT_TRUE(m.showMapLines && m.showRoads && m.showWater && m.showBorders && m.showCalls &&
                m.showHeadings);
    // Restored to 1, not to the 3 chosen before "FA" switched the labels off.
    EXPECT_EQ(m.labelColour, 1);
    EXPECT_FALSE(m.dimColours);
}

TEST_F(MapMenuTest, LockShowAndPlots) {
    MapState& m = st.maps;
    m.currentSlot = 2;
    EXPECT_EQ(menu("L"), kMapNothing);
    EXPECT_EQ(m.lockedSlot, 2);
    EXPECT_EQ(menu("L"), kMapNothing);
    // L works as a toggle: the first press stores the current slot, the second puts back -1,
    // meaning no lock.
    EXPECT_EQ(m.lockedSlot, -1);

    m.chosenEntry = 5;
    m.alternateEntry = 3;
    // The two entries trade places: 5 and 3 become 3 and 5.
    EXPECT_EQ(menu("SA"), kMapAlternate);
    EXPECT_EQ(m.chosenEntry, 3);
    EXPECT_EQ(m.alternateEntry, 5);
    EXPECT_EQ(m.noClearMode, 99);
    EXPECT_EQ(menu("SM"), kMapBorders);
    EXPECT_TRUE(m.overlapMode && m.overlapFill);

    st.settings.range = 64;
    EXPECT_EQ(menu("PB"), kMapBorders);
    // Depends on "SM" above having set overlapFill.
    EXPECT_FALSE(m.overlapFill);
    // Half the range: 64 / 2 = 32.
    EXPECT_EQ(m.labelDetailRange, 32);
    EXPECT_EQ(menu("PDH"), kMapRedraw);
    EXPECT_TRUE(m.dfPlotActive);
    EXPECT_EQ(m.dfPlotChoice, 1);
    EXPECT_EQ(menu("PDX"), kMapRedraw);
    EXPECT_EQ(m.dfPlotChoice, -1);
    // With the plot already inactive, "PDF" has nothing to take off the map and asks for no
    // redraw.
    m.dfPlotActive = false;
    EXPECT_EQ(menu("PDF"), kMapNothing);
    EXPECT_FALSE(m.dfPlotActive);
    EXPECT_EQ(menu("PP"), kMapRedraw);
    EXPECT_EQ(m.noClearMode, 1);
}

TEST_F(MapMenuTest, ConfigurationEntries) {
    EXPECT_EQ(menu("CS"), kMapSaveView);
    EXPECT_EQ(menu("CB"), kMapRedraw);
    EXPECT_TRUE(st.maps.whiteBackground);
    EXPECT_EQ(st.exec.textFg, 8);
    EXPECT_EQ(display().paletteValue(0), 63);
    // The same keys switch back: text colour 8 to 15, palette entry 0 from 63 to 0.
    EXPECT_EQ(menu("CB"), kMapRedraw);
    EXPECT_EQ(st.exec.textFg, 15);
    EXPECT_EQ(display().paletteValue(0), 0);
    fake.dir.write("MAPS/EAST.TXT", "x");
    fake.dir.write("MAPS/WEST.TXT", "x");
    EXPECT_EQ(menu("CD"), kMapNothing);
    EXPECT_EQ(cols(row(2), 1, 20), "MAP DISTRO's LOADED:");
    EXPECT_EQ(cols(row(5), 1, 8), "EAST.TXT");
    // Names are listed 16 columns apart, so the second starts at column 17.
    EXPECT_EQ(cols(row(5), 17, 24), "WEST.TXT");
    EXPECT_EQ(menu("CL"), kMapNothing);
    EXPECT_EQ(cols(row(5), 1, 11), "MAPLIST.TST");
}

}  // namespace
}  // namespace zelt::test
