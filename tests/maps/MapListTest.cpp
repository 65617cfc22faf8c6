// The map list file, the choice of map and the three memory slots.
#include <gtest/gtest.h>

#include "core/Record.h"
#include "exec/ErrorTrap.h"
#include "maps/Cursor.h"
#include "maps/MapFile.h"
#include "maps/MapList.h"
#include "maps/MapTestSupport.h"
#include "maps/Projection.h"

namespace zelt::test {
namespace {

// Follows a map from the list file to memory: loadMapList fills the numbered entries, chooseMap
// picks the one that suits the view, and ensureMapLoaded puts its file into one of three slots, or
// falls back when the file is missing. All three work on st.maps, so a test sets the view first,
// then loads the list, and only then chooses or loads a map. Entries count from 1 and slots from
// 0. list() strips the blanks that pad the stored names.
struct MapListTest : MapFixture {
    void view(double lat, double lon, double range) {
        st.settings.centreLat = static_cast<float>(lat);
        st.settings.centreLon = static_cast<float>(lon);
        st.settings.range = static_cast<float>(range);
        computeCosCentreLat(st);
    }
    std::string list(int n) { return rtrim(st.maps.list[n].name); }
};

TEST_F(MapListTest, ReadsHeadLinesAndEntries) {
    // A centre of (0, 0) stands for "not set", so both the centre and the range come from the
    // list; any other centre would be kept, as in the next test.
    view(0, 0, 8192);  // no centre yet: the list default is taken
    loadMapList(st);
    const MapState& m = st.maps;
    EXPECT_FLOAT_EQ(m.listDefaultLat, 39);
    EXPECT_FLOAT_EQ(m.listDefaultLon, 77);
    EXPECT_FLOAT_EQ(m.listDefaultRange, 64);  // 100 rounded down to a power of two
    EXPECT_EQ(m.ssidSymbols, "abcdefghijklmno");
    // "*COMMENT" and " BLANK" take no place.
    ASSERT_EQ(m.lastEntry, 3);
    EXPECT_EQ(list(1), "PLAIN");
    EXPECT_EQ(list(2), "COMP.MAP");
    EXPECT_EQ(list(3), "LINE.MAP");
    EXPECT_EQ(m.list[1].name.size(), 21u);
    EXPECT_FLOAT_EQ(m.list[2].size, 300);
    EXPECT_FLOAT_EQ(st.settings.centreLat, 39);
    EXPECT_FLOAT_EQ(st.settings.range, 64);
    const SavedView v = savedView(st, 1);
    EXPECT_FLOAT_EQ(v.lat, 39);
    EXPECT_FLOAT_EQ(v.range, 64);
    EXPECT_DOUBLE_EQ(m.cursorLat, 39);
}

TEST_F(MapListTest, SetViewStaysAndIsRounded) {
    view(40, 80, 100);
    loadMapList(st);
    EXPECT_FLOAT_EQ(st.settings.centreLat, 40);
    // The range of a kept view is also brought down to a power of two: 100 lies between 64 and 128
    // and becomes 64.
    EXPECT_FLOAT_EQ(st.settings.range, 64);
    EXPECT_NE(row(25).find("Hit HOME to redraw map at new MAPLIST default"), std::string::npos);
}

TEST_F(MapListTest, SymbolLineNeedsExactLength) {
    fake.dir.write("MAPLISTS/MAPLIST.X", "1\r\n2\r\n3\r\n0,!ZELT1<abc\r\n* BEGIN *\r\nA,1,2,3\r\n");
    st.settings.mapListName = "MAPLIST.X";
    loadMapList(st);
    // Only three symbols follow the "<" where fifteen are needed, so the line is passed over and
    // this set of fifteen is in force. The entries are still read.
    EXPECT_EQ(st.maps.ssidSymbols, "aUfbYX's><OjRkv");
    EXPECT_EQ(st.maps.lastEntry, 1);
}

TEST_F(MapListTest, PaddedNameNamesTheFileWithoutBlanks) {
    fake.dir.write("MAPLISTS/MAPLIST.SE", "1\r\n2\r\n4\r\n0\r\n* BEGIN *\r\nSEMAP,1,2,3\r\n");
    st.settings.mapListName = "MAPLIST.SE ";
    view(10, 10, 16);
    loadMapList(st);
    EXPECT_EQ(list(1), "SEMAP");
}

TEST_F(MapListTest, TooManyMapsWarnsAndStopsAt170) {
    std::string text = "1\r\n2\r\n4\r\n0\r\n* BEGIN *\r\n";
    for (int i = 1; i <= 175; ++i) text += "M" + std::to_string(i) + ",1,2,3\r\n";
    fake.dir.write("MAPLISTS/MAPLIST.BIG", text);
    st.settings.mapListName = "MAPLIST.BIG";
    view(10, 10, 16);
    const double before = fake.clock.seconds();
    loadMapList(st);
    // Entries 171 to 175 are dropped, not the earlier ones, and the list stays usable after the
    // warning.
    EXPECT_EQ(st.maps.lastEntry, 170);
    EXPECT_EQ(list(170), "M170");
    EXPECT_EQ(cols(row(12), 25, 57), "Too many MAPS in MAPLIST.map file");
    EXPECT_EQ(cols(row(14), 16, 35), "Remove mapnames for ");
    // The time is taken from the station's simulated clock, which the warning pause must advance
    // by at least 4 seconds.
    EXPECT_GE(fake.clock.seconds() - before, 4);
}

TEST_F(MapListTest, MissingListKeepsThePreviousOne) {
    view(39, 77, 64);
    loadMapList(st);
    st.settings.mapListName = "MAPLIST.NO";
    loadMapList(st);
    EXPECT_EQ(cols(row(1), 1, 14), "FILE NOT FOUND");
    // The name goes back together with the entries, so the settings do not point at a list that
    // could not be read.
    EXPECT_EQ(st.settings.mapListName, "MAPLIST.USA");
    EXPECT_EQ(st.maps.lastEntry, 3);

    // At start-up there is no previous list: the default list is read.
    FakeStation fresh;
    // The fixtures are copied first so that the one-entry list written next is the one in place. A
    // lastEntry of 1 then shows that this file was read, as the usual list has three entries. The
    // centre set below matters too: without one, a missing list ends the program.
    copyMapFixtures(fresh);
    fresh.fake.dir.write("MAPLISTS/MAPLIST.USA", "0\r\n0\r\n64\r\n0\r\n* BEGIN *\r\nUSMAP,1,2,3\r\n");
    fresh.st.settings.mapListName = "MAPLIST.NO";
    fresh.st.settings.centreLat = 39;
    fresh.st.settings.centreLon = 77;
    loadMapList(fresh.st);
    EXPECT_EQ(fresh.st.maps.lastEntry, 1);
    EXPECT_EQ(rtrim(fresh.st.maps.list[1].name), "USMAP");
}

TEST_F(MapListTest, MissingListWithoutACentreEnds) {
    st.settings.mapListName = "MAPLIST.NO";
    view(0.3, -0.4, 64);  // rounds to (0, 0)
    EXPECT_THROW(loadMapList(st), EndProgram);
    // The text is compared up to column 32 only, which is why it stops within the last word.
    EXPECT_EQ(cols(row(1), 1, 32), "Can't run without MAPLIST.NO fil");
}

TEST_F(MapListTest, ChangeMapListTakesThreeCharacters) {
    fake.dir.write("MAPLISTS/MAPLIST.SE", "1\r\n2\r\n4\r\n0\r\n* BEGIN *\r\nSEMAP,1,2,3\r\n");
    view(10, 10, 16);
    fake.keyboard.type("SE\r");
    changeMapList(st);
    // The typed letters become the extension, padded with blanks to three characters. loadMapList
    // has to ignore that padding when it opens the file.
    EXPECT_EQ(st.settings.mapListName, "MAPLIST.SE ");
    EXPECT_EQ(list(1), "SEMAP");
    fake.keyboard.type("LONG\r");
    changeMapList(st);
    // No list file matches the answer, whether or not it is cut to three letters, so the previous
    // name stays in force.
    EXPECT_EQ(st.settings.mapListName, "MAPLIST.SE ");
}

TEST_F(MapListTest, ChoosesTheLastCoveringEntry) {
    view(39, 77, 64);
    loadMapList(st);
    struct Case {
        double lat, lon, range;
        int chosen, alternate;
    };
    // The last entry that covers the view wins, so a list has to run from large maps to small
    // ones. At range 64 that is entry 2, at range 16 the smaller entry 3. When nothing covers the
    // view, as at (10, 10) or range 1000, entry 1 is taken.
    for (const Case& c : {Case{39, 77, 64, 2, 1}, Case{39, 77, 16, 3, 2}, Case{39.2, 77.2, 16, 3, 2},
                          Case{10, 10, 64, 1, 1}, Case{39, 77, 1000, 1, 1}}) {
        view(c.lat, c.lon, c.range);
        // Set anew for each case, so that an alternate left by the case before cannot pass for a
        // result.
        st.maps.alternateEntry = 1;
        chooseMap(st);
        EXPECT_EQ(st.maps.chosenEntry, c.chosen) << c.lat << " " << c.range;
        EXPECT_EQ(st.maps.alternateEntry, c.alternate) << c.lat << " " << c.range;
    }
    // Slot number 0 already counts as a lock. Without it this view would give entry 3, as in the
    // second case above; entry 1 is left from the last case.
    st.maps.lockedSlot = 0;  // the lock keeps the choice
    view(39, 77, 16);
    chooseMap(st);
    EXPECT_EQ(st.maps.chosenEntry, 1);
}

TEST_F(MapListTest, FourthMapReplacesTheLeastDrawnSlot) {
    fake.dir.write("MAPLISTS/MAPLIST.FOUR",
                   "39\r\n77\r\n64\r\n0\r\n* BEGIN *\r\nPLAIN,39,77,9000\r\nCOMP.MAP,39,77,9000\r\n"
                   "LINE.MAP,39,77,9000\r\nPLAIN2,39,77,9000\r\n");
    fake.dir.write("MAPS/PLAIN2.MAP", fake.dir.read("MAPS/PLAIN.MAP"));
    st.settings.mapListName = "MAPLIST.FOUR";
    view(39, 77, 64);
    loadMapList(st);
    MapState& m = st.maps;
    for (int e = 1; e <= 3; ++e) {
        m.chosenEntry = e;
        ensureMapLoaded(st);
        // Empty slots are filled in order, so entries 1, 2 and 3 land in slots 0, 1 and 2.
        EXPECT_EQ(m.currentSlot, e - 1);
    }
    EXPECT_NE(row(25).find("***  LOADING (LINE.MAP)  INTO RAM.  FORMAT is LineFormat"),
              std::string::npos);
    m.slots[0].useCount = 5;
    m.slots[1].useCount = 2;
    m.slots[2].useCount = 7;
    m.chosenEntry = 1;  // already in slot 0: no load
    ensureMapLoaded(st);
    EXPECT_EQ(m.currentSlot, 0);
    m.chosenEntry = 4;
    ensureMapLoaded(st);
    // Of the counts 5, 2 and 7 the smallest belongs to slot 1, so COMP.MAP gives way to PLAIN2.
    // Loading then sets all three counts back to 1, so the slots compete on equal terms from here
    // on.
    EXPECT_EQ(m.currentSlot, 1);
    EXPECT_EQ(rtrim(m.slots[1].slotName), "PLAIN2");
    EXPECT_EQ(m.slots[0].useCount, 1);
    EXPECT_EQ(m.slots[1].useCount, 1);
    EXPECT_EQ(m.slots[2].useCount, 1);
    EXPECT_EQ(m.nextSlot, 2);
}

TEST_F(MapListTest, LabelRangeFollowsTheSlot) {
    view(39, 77, 64);
    loadMapList(st);
    MapState& m = st.maps;
    m.chosenEntry = 2;
    ensureMapLoaded(st);
    EXPECT_EQ(m.labelDetailRange, 64);
    // Stands for a label range changed after loading. It survives as long as the slot stays the
    // same; a change of slot would set it anew unless overlapMode is on.
    m.labelDetailRange = 8;
    ensureMapLoaded(st);  // the same slot: kept
    EXPECT_EQ(m.labelDetailRange, 8);
    m.overlapMode = true;
    m.chosenEntry = 1;
    ensureMapLoaded(st);  // the border display keeps it too
    EXPECT_EQ(m.labelDetailRange, 8);
}

// The first map chosen has no file and nothing is in memory yet: the next
// larger map of the list that covers the view is taken instead.
TEST_F(MapListTest, AMissingFirstMapFallsBackToTheNextCoveringOne) {
    fake.dir.write("MAPLISTS/MAPLIST.MISS",
                   "39\r\n77\r\n64\r\n0\r\n* BEGIN *\r\nPLAIN,39,77,9000\r\nFAR,10,10,400\r\n"
                   "COMP.MAP,39,77,300\r\nGONE,39,77,200\r\nNOWHERE,39,77,100\r\n");
    st.settings.mapListName = "MAPLIST.MISS";
    view(39, 77, 16);
    loadMapList(st);
    MapState& m = st.maps;
    chooseMap(st);
    // NOWHERE is the last entry that covers the view. The fallback then walks towards entry 1:
    // GONE has no file either, so COMP.MAP in entry 3 is loaded.
    ASSERT_EQ(m.chosenEntry, 5);
    ensureMapLoaded(st);
    EXPECT_EQ(rtrim(m.slots[static_cast<size_t>(m.currentSlot)].slotName), "COMP.MAP");
    EXPECT_NE(row(1).find("-NotFound"), std::string::npos) << "the missing file is noted";
    EXPECT_EQ(nextCoveringEntry(st, 3), 1);  // FAR does not cover the view
    // 0 means that no covering entry is left, which is unambiguous because entries count from 1.
    EXPECT_EQ(nextCoveringEntry(st, 1), 0);
}

TEST_F(MapListTest, MissingMapFiles) {
    fake.dir.write("MAPLISTS/MAPLIST.MISS",
                   "39\r\n77\r\n64\r\n0\r\n* BEGIN *\r\nNOWHERE,39,77,9000\r\nPLAIN,39,77,300\r\n");
    st.settings.mapListName = "MAPLIST.MISS";
    view(39, 77, 64);
    loadMapList(st);
    MapState& m = st.maps;
    m.chosenEntry = 1;
    // The search for a substitute goes only towards entry 1, so PLAIN in entry 2 is not tried
    // although it covers the view.
    EXPECT_THROW(ensureMapLoaded(st), EndProgram);  // no map has ever opened
    m.chosenEntry = 2;
    ensureMapLoaded(st);
    EXPECT_EQ(m.currentSlot, 0);
    m.chosenEntry = 1;
    // Points at an empty slot, so that the 0 expected below can only come from the call finding
    // its way back to the slot that holds PLAIN.
    m.currentSlot = 2;
    const double before = fake.clock.seconds();
    ensureMapLoaded(st);
    EXPECT_EQ(m.currentSlot, 0);
    EXPECT_GE(fake.clock.seconds() - before, 1);
    EXPECT_EQ(rtrim(m.slots[0].slotName), "PLAIN");
    // A folder that is not there: the other failure message.
    m.list[1].name = fit("NODIR\\X", 21);
    ensureMapLoaded(st);
    EXPECT_EQ(cols(row(12), 20, 52), "Maps or MAPS directory not found!");
}

}  // namespace
}  // namespace zelt::test
