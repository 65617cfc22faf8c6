// The list cursor and the line under it.
#include "stations/ListCursor.h"

#include <cmath>

#include "core/Station.h"
#include "exec/Dispatch.h"
#include "platform/Display.h"
#include "stations/ListPages.h"

namespace zelt {

namespace {

constexpr double kCursorRadius = 4;
constexpr int kCursorColour = 14;
constexpr int kFirstListRow = 6;
constexpr int kLastListRow = 22;
constexpr char kScanPgUp = 'I';
constexpr char kScanPgDn = 'Q';

double cursorColumn(const Station& st) {
    const std::string& p = st.exec.currentPage;
    if (p.starts_with(page::kPositions)) return 75;
    if (p == page::kLatest) return 131;
    return 76;
}

// The circle at the cursor's place; the one drawn before is erased.
void drawCursor(Station& st) {
    ListPageState& l = st.lists;
    Display& d = st.platform.display;
    if (l.cursorDrawn) d.circle(l.drawnX, l.drawnY, kCursorRadius, 0);
    l.drawnX = cursorColumn(st);
    l.drawnY = l.cursorY;
    l.cursorDrawn = true;
    d.circle(l.drawnX, l.drawnY, kCursorRadius, kCursorColour);
}

}  // namespace

int& lListFirst(Station& st) {
    return st.exec.currentPage == page::kDigisUsed ? st.allPage.pathFirst : st.lists.llistFirst;
}

void placeListCursor(Station& st) {
    // The page was cleared when it was drawn: nothing is left to erase.
    st.lists.cursorDrawn = false;
    st.lists.cursorY = 4.5 * st.exec.geo.h;
    drawCursor(st);
}

void listCursorToRow(Station& st, int r) {
    st.lists.cursorY = (r - 0.5) * st.exec.geo.h;
    drawCursor(st);
}

int listCursorRow(const Station& st) {
    return static_cast<int>(std::floor(st.lists.cursorY / st.exec.geo.h)) + 1;
}

void listCursorMove(Station& st, int step) {
    const double h = st.exec.geo.h;
    ListPageState& l = st.lists;
    if (l.cursorY <= 0) l.cursorY = 4.5 * h;
    l.cursorY += step * h;
    drawCursor(st);
    // Past the list rows the page turns; the new page places the cursor
    // above its first line.
    if (l.cursorY > kLastListRow * h)
        pageKey(st, kScanPgDn);
    else if (l.cursorY < 4.5 * h)
        pageKey(st, kScanPgUp);
}

int cursorLine(const Station& st, int first) {
    const double h = st.exec.geo.h;
    const int index = first - 1 + static_cast<int>(std::floor((st.lists.cursorY - 4.5 * h + 2) / h));
    const int row = index - first + 6;
    if (row < kFirstListRow || row > kLastListRow) return -2;
    return index;
}

}  // namespace zelt
