// The ALL page lines and the digipeaters page state.
#pragma once
#include <array>
#include <string>

namespace zelt {

constexpr int kAllLines = 81;     // ALL page lines 0..80; 1..count in use
constexpr int kAllMaxCount = 78;  // the page keeps at most this many

struct AllPageState {
    AllPageState() { lines.fill(std::string(80, ' ')); }
    std::array<std::string, kAllLines> lines;
    int count = 0;       // last ALL page line in use
    int first = 1;       // first line shown; moved by the page keys
    int digiFirst = 1;   // first line shown on the digipeaters page
    int digiCount = 0;   // lines the digipeaters page lists
    int pathFirst = 1;   // first path line shown; moved by the page keys
    // Set when lines are about to scroll away unsaved; the scheduler serves it.
    bool logSaveRequested = false;
    // The ALL page line before the last one at the last log save.
    std::string lastSavedMarker;
};

}  // namespace zelt
