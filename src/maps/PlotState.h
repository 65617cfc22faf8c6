// State of symbol drawing and station plotting.
#pragma once
#include <array>
#include <string>

namespace zelt {

// The symbol name list: entry 0 is "//None" once the list is loaded, entries
// 1.. the lines of "system\Symbols.sys" (the symbol, then its name).
constexpr int kSymbolNamesMax = 134;  // entries 0..134

struct PlotState {
    // The last course vector: start x, start y, end x, end y. The start is the
    // station pixel even when no vector was drawn.
    std::array<double, 4> lastVector{};
    // PHG circles: 0 off; -1 on (PwrHtGn plot, DIGIS and FREQS overlays); 2
    // during the DF signal plot; 3 after it.
    int phgMode = 0;
    // Every symbol drawn as "//" (the track replay's Dots switch).
    bool dotsMode = false;
    // Set by DrwUnit: -1 when the entry lay in the drawing area or is an area
    // object, else 0.
    int drawnFlag = 0;

    // The symbol name list and the number of entries after entry 0.
    std::array<std::string, kSymbolNamesMax + 1> symbolNames{};
    int symbolNameCount = 0;

    // The symbol chart's one-pixel shift, alternating 0 and 1 at each showing.
    int chartShift = 0;
};

}  // namespace zelt
