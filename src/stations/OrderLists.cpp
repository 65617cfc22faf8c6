// FILE, OrderLists: the latest and positions lists sorted by time, the latest
// last. The own entry and the own status line stay first.
#include <algorithm>
#include <utility>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "platform/Display.h"
#include "stations/ListPages.h"

namespace zelt {

namespace {

// An index that points at entry a or b follows its entry through the swap.
void follow(int& index, int a, int b) {
    if (index == a) index = b;
    else if (index == b) index = a;
}

void swapLines(Station& st, int a, int b) {
    StationTables& t = st.tables;
    std::swap(t.llist[static_cast<std::size_t>(a)], t.llist[static_cast<std::size_t>(b)]);
    std::swap(t.heard[static_cast<std::size_t>(a)], t.heard[static_cast<std::size_t>(b)]);
    // In DX-cluster mode the path lines hold the DX mail and do not belong to the stations, so
    // they stay in place.
    if (!on(st.settings.dxMode))
        std::swap(t.pathLines[static_cast<std::size_t>(a)], t.pathLines[static_cast<std::size_t>(b)]);
    follow(t.currentL, a, b);
}

void swapEntries(Station& st, int a, int b) {
    StationTables& t = st.tables;
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    std::swap(t.plist[ua], t.plist[ub]);
    std::swap(t.nextObjectTime[ua], t.nextObjectTime[ub]);
    std::swap(t.objectPeriod[ua], t.objectPeriod[ub]);
    // Without these the alarm, the GPS following and the selections would pass to whichever
    // station was swapped into the slot.
    follow(t.alarm, a, b);
    follow(t.gpsFollowed, a, b);
    follow(t.current, a, b);
    follow(st.hook.browseIndex, a, b);
    follow(st.exec.selectedStation, a, b);
}

void sortLatest(Station& st) {
    StationTables& t = st.tables;
    const int count = std::min(t.llistCount, kLListLines - 1);
    // After each inner loop line i holds the smallest stamp of those left. Stamps are compared as
    // text, in the columns where addToLList writes them after the name and a blank.
    for (int i = 1; i <= count; ++i)
        for (int j = i + 1; j <= count; ++j)
            if (cols(t.llist[static_cast<std::size_t>(j)], 11, 16) <
                cols(t.llist[static_cast<std::size_t>(i)], 11, 16))
                swapLines(st, i, j);
}

void sortPositions(Station& st) {
    StationTables& t = st.tables;
    const int count = std::min(t.plistCount, kPListCapacity - 1);
    for (int i = 1; i <= count; ++i)
        for (int j = i + 1; j <= count; ++j)
            if (cols(t.plist[static_cast<std::size_t>(j)], 12, 17) <
                cols(t.plist[static_cast<std::size_t>(i)], 12, 17))
                swapEntries(st, i, j);
}

}  // namespace

void orderLists(Station& st) {
    Display& d = st.platform.display;
    clearScreen(st);
    d.locate(1, 1);
    d.printLine("Ordering LATEST STATUS with latest last.");
    sortLatest(st);
    d.printLine("Ordering POSITS list with latest last...");
    sortPositions(st);
    showLatestPage(st);
}

}  // namespace zelt
