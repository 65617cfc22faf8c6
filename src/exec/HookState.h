// State of station hooking: the browse index of "+" and "-" and the hook
// circle last drawn around the map cursor. The selected station itself is
// exec.selectedStation.
#pragma once

namespace zelt {

struct HookState {
    // The station last reached with "+" or "-" (P-list index); brought into
    // 0..count before every use.
    int browseIndex = 0;
    // Centre of the last hook circle, so that the next display erases it.
    bool circleDrawn = false;
    double circleX = 0;
    double circleY = 0;
    // The map redraw the circle was drawn on (MapState::lastRedrawTime).
    double circleRedraw = 0;
};

}  // namespace zelt
