// The map page's two costly steps: a full redraw of a map of 3000 points and
// 199 labels, and loading such a map file into a slot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Station.h"
#include "maps/MapFile.h"
#include "maps/MapList.h"
#include "maps/MapRender.h"
#include "maps/Projection.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/SerialPort.h"
#include "BenchPlatform.h"

namespace {

using namespace zelt;

using namespace zelt::bench;


// A station directory holding one map list and a full-size plain map: 3000
// point records in polylines of 10 to 40 vertices (every attribute), 199 labels.
std::filesystem::path makeStationDir() {
    // Both benchmarks share this directory. Each call rewrites the two files, and the fixed seed
    // makes their content the same every time.
    const auto dir = std::filesystem::temp_directory_path() / "zelt-bench-map";
    std::filesystem::create_directories(dir / "MAPS");
    std::filesystem::create_directories(dir / "MAPLISTS");
    // Binary mode keeps the written CR LF pairs as they are on every platform.
    std::ofstream list(dir / "MAPLISTS" / "MAPLIST.BEN", std::ios::binary);
    list << "39\r\n77\r\n64\r\n0\r\n* BEGIN *\r\nBENCH,39,77,9000\r\n";
    std::ofstream map(dir / "MAPS" / "BENCH.MAP", std::ios::binary);
    map << "39\r\n77\r\n600\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n";
    Lcg r{2024};
    const int attributes[] = {3, 4, 6, 7, 8, 9, 10, 12, 14, 15};
    int records = 0;
    while (records < 3000) {
        // A polyline costs one header record plus n vertices, hence the extra 1. At 2980 records n
        // is at most 19, which ends at exactly 3000; at 2999 it is 0, and the loop stops rather
        // than write a header without vertices.
        const int n = std::min(10 + r.next(31), 3000 - records - 1);
        if (n < 1) break;
        map << "0,0\r\n" << attributes[r.next(10)] << "\r\n";
        int x = r.next(1200) - 600, y = r.next(1200) - 600;
        for (int i = 0; i < n; ++i) {
            // Each vertex is at most 20 units from the last on either axis, so the polylines
            // wander in short segments.
            x += r.next(41) - 20;
            y += r.next(41) - 20;
            // An x of 0 is written as 1, because "0,0" opens a polyline and "0,-1" ends the
            // points. The walk itself goes on from 0.
            map << (x == 0 ? 1 : x) << "," << y << "\r\n";
        }
        records += n + 1;
    }
    map << "0,-1\r\n0\r\n";
    for (int i = 1; i <= 199; ++i) {
        // Labels fall within one degree of the map's centre: 38.000 to 39.999 here, 76.000 to
        // 77.999 for the longitude.
        const double lat = 39 + (r.next(2000) - 1000) / 1000.0;
        const double lon = 77 + (r.next(2000) - 1000) / 1000.0;
        const char* kinds[] = {"TOWN", "XX_REGION", "$-5PLACE"};
        // The number keeps every label distinct while the three kinds take turns: 1 gives
        // XX_REGION1, 3 gives TOWN3. The last field is a power of two from 1 to 128.
        map << kinds[i % 3] << i << "," << lat << "," << lon << "," << (1 << r.next(8)) << "\r\n";
    }
    return dir;
}

// Members are built in the order declared: the devices first, then the platform made from them,
// then the station made from the platform. Keep that order when adding a device.
struct BenchStation {
    explicit BenchStation(const std::filesystem::path& dir)
        : files(dir), printer(dir),
          platform{display, keyboard, mouse, clock, speaker, ports, files, printer, pump},
          st(platform) {
        display.setMode(9);
        // The marker is drawn in the page's top left corner and then copied from there, so the
        // drawing has to come before the get.
        display.circle(4, 3, 4, 14);
        st.exec.markerImage = display.get(0, 0, 8, 6);
        st.exec.secondPageAvailable = false;
        st.settings.mapListName = "MAPLIST.BEN";
        st.settings.centreLat = 39;
        st.settings.centreLon = 77;
        st.settings.range = 64;
        // Comes last, once the list name, centre and range are set.
        loadMapList(st);
    }
    Display display;
    QuietKeyboard keyboard;
    NoMouse mouse;
    StillClock clock;
    SilentSpeaker speaker;
    SerialPorts ports;
    DosFiles files;
    Printer printer;
    IdlePump pump;
    Platform platform;
    Station st;
};

void BM_FullRedraw(benchmark::State& state) {
    BenchStation b(makeStationDir());
    redrawMap(b.st);  // the first redraw loads the map
    b.st.maps.labelDetailRange = 8;
    for (auto _ : state) {
        redrawMap(b.st);
        // Puts the value back so that every redraw starts from the same detail range, whatever the
        // one before left there.
        b.st.maps.labelDetailRange = 8;
    }
    // Reported so that a map that failed to load shows up as a low count, not as a fast redraw.
    state.counters["points"] = b.st.maps.slots[0].pointCount;
    state.counters["labels"] = b.st.maps.slots[0].labelCount;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_LoadMapFile(benchmark::State& state) {
    const auto dir = makeStationDir();
    DosFiles files(dir);
    // Slot and format outlive the loop, so every load after the first goes into a slot that is
    // already filled.
    MapSlot slot;
    std::string format;
    for (auto _ : state) {
        readMapFile(files, "MAPS\\BENCH.MAP", 1, slot, format);
        benchmark::DoNotOptimize(slot.pointCount);
    }
    state.counters["points"] = slot.pointCount;
    state.counters["labels"] = slot.labelCount;
}
BENCHMARK(BM_LoadMapFile)->Unit(benchmark::kMillisecond);

}  // namespace
