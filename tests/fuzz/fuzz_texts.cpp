// Fuzzing the overlay files and the help texts: any bytes as an overlay file
// (drawn once, or kept as station entries) or as one of the two help files
// shown in the text viewer. Besides no crash, an overlay kept as entries
// never holds more entries than the station table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/ExecState.h"
#include "exec/Help.h"
#include "fuzz/FuzzStation.h"
#include "maps/MapList.h"
#include "maps/Overlays.h"
#include "maps/Projection.h"
#include "stations/StationTables.h"

using namespace zelt;

namespace {

void overlay(fuzz::FuzzStation& fs, Station& st, uint8_t how, const std::string& bytes) {
    fs.write("POS/DIGIS.POS", bytes);
    st.settings.mapListName = "MAPLIST.FZ";
    st.exec.currentPage = page::kMap;
    st.exec.utcStamp = "301200z";
    st.tables.plist[0] = fit("N0CALL    @301200z4000.00N/07500.00W-own", 80);
    loadMapList(st);
    st.settings.centreLat = 40;
    st.settings.centreLon = 75;
    st.settings.range = (how & 4) ? 2 : 64;
    computeCosCentreLat(st);
    computeDerivedValues(st);
    // Entries in use already when the overlay is kept: none, some or all but one.
    const int inUse[] = {0, 3, kPListCapacity - 2, kPListCapacity - 1};
    st.tables.plistCount = inUse[(how >> 3) & 3];
    for (int i = 1; i <= st.tables.plistCount; ++i)
        st.tables.plist[i] = fit("K" + std::to_string(i) + "        @301200z4001.00N/07501.00W>", 80);
    fs.platform().keyboard.type((how & 2) ? "DA" : "DO");
    overlayFiles(st);
    if (st.tables.plistCount < 0 || st.tables.plistCount > kPListCapacity - 1) {
        std::fprintf(stderr, "overlay left %d entries\n", st.tables.plistCount);
        std::abort();
    }
}

void help(fuzz::FuzzStation& fs, Station& st, uint8_t how, const std::string& bytes) {
    if (how & 2) {
        fs.write("SYSTEM/HELPNEW.sys", bytes);
        showNewUserHelp(st);
    } else {
        fs.write("SYSTEM/ZELTHLP.sys", bytes);
        st.settings.dxMode = (how & 4) ? -1 : 0;
        showHelp(st);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::runOverSmallMap(data, size, [](fuzz::FuzzStation& station, Station& st, uint8_t how,
                                                const std::string& bytes) {
        if (how & 1) help(station, st, how, bytes);
        else overlay(station, st, how, bytes);
    });
}
