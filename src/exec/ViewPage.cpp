/*
 * Switches the screen to the raw-line page when another is showing, renews its notice and, on
 * request, lists the ring buffer.
 */
#include "exec/ViewPage.h"

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "platform/Display.h"

namespace zelt {

void showViewPage(Station& st, bool full) {
    ExecState& e = st.exec;
    Display& d = st.platform.display;
    // Clearing only on a page change keeps lines already shown through a refresh.
    if (e.currentPage != page::kView) {
        e.currentPage = page::kView;
        clearScreen(st);
    }
    const int rows = e.geo.rows;
    showBottom(st, " VIEW MODE!  Colors show results of ZELT parsing.  CANCEL WITH ANY OTHER SCREEN.",
               12);
    // Placed before the early return, so a refresh also leaves the cursor here.
    d.locate(rows - 1, 1);
    if (!full) return;

    d.printLine(" *** LAST 12 packets in VIEW BUFFER:");
    const double h = e.geo.h;
    frameArea(st, 0, h * (rows - 3), 639, h * (rows - 2), 12);
    // Oldest first: from the ring's next write position round to the newest.
    const DecodeState& dec = st.decode;
    for (int n = 0; n < DecodeState::kRingSize; ++n) {
        const int i = (dec.rawIndex + n) % DecodeState::kRingSize;
        d.printLine(" " + left(dec.rawRing[static_cast<size_t>(i)], 79));
    }
}

}  // namespace zelt
