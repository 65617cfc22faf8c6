// Fuzzing the track-history and log files as they are read back: any bytes
// as a history, backup or NMEA log file replayed over the map, or as the file
// of the same minute that a history or log save adds to. Besides no crash, a
// save keeps every byte the earlier file held (but an end marker of Ctrl-Z),
// in front of the new lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "files/TrackHistory.h"
#include "files/TrackReplay.h"
#include "fuzz/FuzzStation.h"
#include "maps/MapList.h"

using namespace zelt;

namespace {

void replay(fuzz::FuzzStation& fs, Station& st, uint8_t how, const std::string& bytes) {
    const char* names[] = {"HSTS/TK301200.HST", "BAKS/BK301200.BK", "GPS.DOS"};
    const char* typed[] = {"TK301200", "BK301200.BK", "GPS.DOS"};
    const int kind = (how >> 1) % 3;
    fs.write(names[kind], bytes);
    st.settings.mapListName = "MAPLIST.FZ";
    st.settings.centreLat = 40;
    st.settings.centreLon = 75;
    st.settings.range = (how & 8) ? 2 : 64;
    st.tables.plist[0] = fit("N0CALL    @301200z4000.00N/07500.00W-own", 80);
    st.exec.transmitEnabled = false;
    loadMapList(st);
    // The file's name, then all stations or the first one of the seeds.
    test::FakeKeyboard& keys = fs.platform().keyboard;
    keys.type(std::string(typed[kind]) + "\r" + ((how & 16) ? "K1ABC\r" : "\r"));
    replayFile(st);
}

void saveOnto(fuzz::FuzzStation& fs, Station& st, uint8_t how, const std::string& bytes) {
    fs.write("LOGS/BL301200.LOG", bytes);
    const std::vector<std::string> lines = {"K1ABC     @301200z4001.00N/07501.00W>one",
                                            "W2XYZ     @301201z3959.00N/07459.00W>two"};
    const SameMinute rule = (how & 2) ? SameMinute::AddNew : SameMinute::AddAll;
    if (saveLinesFile(st, "LOGS\\BL301200.LOG", lines, 1, rule) != 0) return;
    const std::string after = fs.platform().dir.read("LOGS/BL301200.LOG");
    // A run of Ctrl-Z at the very end is the file's end marker, not text.
    std::string kept = bytes;
    while (!kept.empty() && kept.back() == '\x1a') kept.pop_back();
    if (!kept.empty() && kept.back() != '\n' && kept.back() != '\r') kept += "\r\n";
    if (after.compare(0, kept.size(), kept) != 0) {
        std::fprintf(stderr, "the save lost what the earlier file held\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::runOverSmallMap(data, size, [](fuzz::FuzzStation& station, Station& st, uint8_t how,
                                                const std::string& bytes) {
        if (how & 1) saveOnto(station, st, how, bytes);
        else replay(station, st, how, bytes);
    });
}
