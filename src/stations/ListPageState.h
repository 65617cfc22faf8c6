// State of the station list pages: the first index of each table's pages,
// the list cursor, the hand-over of a find to its page, the JUST print
// target and the resume index of the JUST listing.
#pragma once
#include <string>

namespace zelt {

struct ListPageState {
    int positsFirst = 0;   // P-list index on the first list row of "POSITS"
    int llistFirst = 0;    // L-list index on the first list row of the latest and heard pages
    int shownLast = 0;     // index of the last line shown on the page drawn last

    // The list cursor: a small circle beside a list line. cursorY is the
    // middle of a text row in pixels; 0 until a list page placed it.
    double cursorY = 0;
    bool cursorDrawn = false;
    double drawnX = 0;     // where the circle was last drawn, so that it can be erased
    double drawnY = 0;

    // A find hands its row over to the page it shows: the row (counted from
    // 1) is framed and the line's commands open at once.
    bool findPending = false;
    int findRow = 0;

    // The JUST listing: "O" for no print target, else a file name or "LPT1";
    // the P-list index where the next listing starts.
    std::string printTarget = "O";
    int justResume = 0;
};

}  // namespace zelt
