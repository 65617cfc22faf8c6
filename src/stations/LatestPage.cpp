#include "stations/LatestPage.h"

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"

namespace zelt {

// The line is printed again on its row while the latest page shows it.
void reprintLatestLine(Station& st, int llistIndex, std::string_view) {
    const ListPageState& l = st.lists;
    if (st.exec.currentPage != page::kLatest) return;
    if (llistIndex < l.llistFirst || llistIndex > l.shownLast || llistIndex >= kLListLines) return;
    const int row = llistIndex - l.llistFirst + 6;
    if (row < 6 || row > 22) return;
    printAt(st, row, 1, fit(st.tables.llist[static_cast<std::size_t>(llistIndex)], kRecordWidth));
}

}  // namespace zelt
