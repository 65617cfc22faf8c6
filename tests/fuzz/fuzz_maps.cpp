// Fuzzing the map readers: the first byte chooses whether the rest is a map
// list (over a small map of each format) or a map file (named by a small
// list), and the view; then the list is read, a map chosen, loaded and drawn
// with its labels and the border display. Besides no crash, what was read
// must stay within the tables: no more list entries, points or labels than
// they hold, and every entry chosen is one of the list.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "fuzz/FuzzStation.h"
#include "maps/MapFile.h"
#include "maps/MapList.h"
#include "maps/MapRender.h"
#include "maps/Projection.h"

using namespace zelt;

namespace {

const char* kList =
    "39.0, default latitude\r\n77.0, default longitude\r\n100, default range\r\n0\r\n"
    "* BEGIN *\r\nF, 39.0, 77.0, 9000, the map under test\r\n"
    "PLAIN, 39.0, 77.0, 300\r\nCOMP, 39.0, 77.0, 40\r\nLINE, 39.0, 77.0, 10\r\n";

const char* kPlain =
    "39.0\r\n77.0\r\n600\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n"
    "0,0\r\n3\r\n-100,-100\r\n100,100\r\n0,-1\r\n0\r\nBALTIMORE,39.29,76.61,16\r\n";

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "map tables broken: %s\n", what);
        std::abort();
    }
}

void readAndDraw(Station& st, uint8_t how, bool listUnderTest) {
    loadMapList(st);
    check(st.maps.lastEntry >= 0 && st.maps.lastEntry <= kMapListMax, "list entries");
    computeCosCentreLat(st);
    chooseMap(st);
    check(st.maps.chosenEntry >= 0 && st.maps.chosenEntry <= kMapListMax, "chosen entry");
    if (!listUnderTest) st.maps.chosenEntry = 1;
    ensureMapLoaded(st);
    for (const MapSlot& slot : st.maps.slots) {
        check(slot.pointCount >= 0 && slot.pointCount <= kMapPointsMax, "point count");
        check(slot.labelCount >= 0 && slot.labelCount <= kMapLabelsMax, "label count");
    }
    check(st.maps.currentSlot >= 0 && st.maps.currentSlot < kMapSlots, "current slot");
    st.maps.labelDetailRange = (how & 4) ? 8192 : 8;
    PltLines(st);
    PlotLabels(st);
    if (how & 8) drawAllBorders(st);
    if (how & 16) redrawMap(st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzStation station;
    static bool filesMade = false;
    if (!filesMade) {
        // The fixtures' map of each format, as the list under test names them.
        station.write("MAPS/PLAIN.MAP", kPlain);
        station.write("MAPS/COMP.MAP", kPlain);
        station.write("MAPS/LINE.MAP", kPlain);
        filesMade = true;
    }
    fuzz::FuzzInput input{data, size};
    const uint8_t how = input.take();
    const uint8_t view = input.take();
    const bool listUnderTest = how & 1;

    Station& st = station.fresh();
    st.exec.currentPage = "MAP";
    st.settings.mapListName = "MAPLIST.FZ";
    station.write("MAPLISTS/MAPLIST.FZ", listUnderTest ? std::string(input.rest()) : kList);
    station.write("MAPS/F.MAP", listUnderTest ? std::string(kPlain) : std::string(input.rest()));
    // The view: near the maps' origin or anywhere, at ranges from 1/8 to 8192.
    const double ranges[] = {0.125, 1, 8, 40, 100, 300, 1024, 8192};
    st.settings.range = static_cast<float>(ranges[view & 7]);
    st.settings.centreLat = (view & 8) ? static_cast<float>((view >> 4) * 11 - 80) : 39.0f;
    st.settings.centreLon = (view & 8) ? static_cast<float>((view >> 4) * 22 - 170) : 77.0f;
    st.maps.overlapFill = how & 2;

    try {
        readAndDraw(st, how, listUnderTest);
    } catch (const EndProgram&) {
        // No map of the list could be read at all: the station ends, by design.
    }
    return 0;
}
