// Station plotting: plotAllStations over a full P-list of 143 entries with
// varied symbols, course vectors and labels on the 640 x 350 map.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Record.h"
#include "core/Station.h"
#include "maps/Projection.h"
#include "maps/StationPlot.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/SerialPort.h"
#include "BenchPlatform.h"

namespace {

using namespace zelt;

using namespace zelt::bench;


// A position text "ddmm.hhN" or "dddmm.hhW" of a value in degrees.
std::string positionText(double degrees, int degreeDigits, char hemisphere) {
    // The fraction left after truncation becomes minutes: 39.5 with two digits and 'N' gives
    // "3930.00N", 77.25 with three and 'W' gives "07715.00W". The value must not be negative. The
    // callers use whole thousandths of a degree, so minutes reach 59.94 at most and never round up
    // to 60.00.
    const int whole = static_cast<int>(degrees);
    char text[16];
    std::snprintf(text, sizeof text, "%0*d%05.2f%c", degreeDigits, whole, (degrees - whole) * 60,
                  hemisphere);
    return text;
}

struct BenchStation {
    BenchStation()
        : files(std::filesystem::temp_directory_path()), printer(std::filesystem::temp_directory_path()),
          platform{display, keyboard, mouse, clock, speaker, ports, files, printer, pump},
          st(platform) {
        display.setMode(9);
        // The path starts at the source tree, so the benchmark can run from any working directory.
        std::ifstream font(std::filesystem::path(ZELT_SOURCE_DIR) / "data/station/SYSTEM/CHARS.SYS");
        std::string line;
        for (auto& name : st.exec.charNames) {
            // A missing or short file ends the loop early and leaves the remaining names as they
            // were.
            if (!std::getline(font, line)) break;
            // getline removes only the line feed, so the carriage return of a CR LF line is cut
            // here.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            name = line;
        }
        st.exec.currentPage = "MAP";
        st.exec.utcStamp = "151200z";
        st.settings.centreLat = 39;
        st.settings.centreLon = 77;
        st.settings.range = 64;
        // Both calls follow the centre and range; a change to those settings needs them run again.
        computeCosCentreLat(st);
        computeDerivedValues(st);

        // Moving stations, digipeaters, weather stations, objects and
        // overlaid symbols across the map, each with a callsign label.
        const char* symbols[] = {"/>", "/k", "/-", "/#", "\\#", "/_", "/[", "/a", "/v",
                                 "/u", "/'", "/^", "/5", "3>", "/&", "/y", "/O", "\\^",
                                 "/j", "/s", "/b", "S#", "/R", "/U", "\\n", "/r"};
        const char types[] = {'!', '@', '=', '/', '*', '_'};
        Lcg r{4711};
        for (int i = 0; i <= 142; ++i) {
            const std::string sym = symbols[r.next(static_cast<int>(std::size(symbols)))];
            const double lat = 39 + (r.next(2400) - 1200) / 1000.0;
            // Spreads the entries over 75.200 to 78.799 degrees, and the latitude over 37.800 to
            // 40.199.
            const double lon = 77 + (r.next(3600) - 1800) / 1000.0;
            // Three digits, a slash, three digits and the terminator fill the eight bytes exactly.
            char field[8];
            std::snprintf(field, sizeof field, "%03d/%03d", r.next(360) + 1, r.next(60));
            char name[10];
            // Names repeat after 80 entries, so 0 and 80 are both K0XYZ-0. Entries go in by index,
            // so both stay in the list.
            std::snprintf(name, sizeof name, "K%dXYZ-%d", i % 10, i % 16);
            // The symbol's two characters are split around the longitude, as in "K5XYZ-5
            // !151200z3912.00N/07648.00W>090/030" for "/>". The time is either the station's own
            // utcStamp or 151230z.
            std::string e = fit(name, 9) + " " + types[r.next(6)] + "1512" +
                            (r.next(2) ? "00z" : "30z") + positionText(lat, 2, 'N') + sym[0] +
                            positionText(lon, 3, 'W') + sym[1] + field + " mobile on the road";
            st.tables.plist[static_cast<size_t>(i)] = fit(e, kRecordWidth);
        }
        // This is the last used index, not the number of entries, which is why the counter below
        // adds 1.
        st.tables.plistCount = 142;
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

void BM_PlotAllStations(benchmark::State& state) {
    BenchStation b;
    for (auto _ : state) {
        // Clearing is left out of the time, and it makes every pass plot onto an empty page.
        state.PauseTiming();
        b.display.clear();
        state.ResumeTiming();
        plotAllStations(b.st);
        benchmark::DoNotOptimize(b.display.pagePixels(0));
    }
    // The page still holds the last pass alone, so this counts the pixels of one plot; zero would
    // mean that nothing was drawn.
    int drawn = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) drawn += b.display.point(x, y) != 0;
    state.counters["entries"] = b.st.tables.plistCount + 1;
    state.counters["pixels"] = drawn;
}
BENCHMARK(BM_PlotAllStations)->Unit(benchmark::kMicrosecond);

}  // namespace
