// The positions, latest and heard pages, their page keys and the reprint of
// a line in place.
#include "stations/ListPages.h"

#include <algorithm>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "maps/MapRender.h"
#include "platform/Display.h"
#include "stations/ListCursor.h"
#include "stations/StationTable.h"

namespace zelt {

namespace {

constexpr int kPageStep = 16;
constexpr int kFirstListRow = 6;
constexpr int kLastListRow = 22;
constexpr const char* kLegend =
    " @= ZELT,   /! TNC's,   *+ Objects,  -_ Killed,  S Special,  A Alarm,  T Track ";

// Common frame of a list page: the screen cleared, the page named, the title
// band filled in the page colour.
void pageFrame(Station& st, std::string_view name, int colour) {
    clearScreen(st);
    // The name must be set before lines are printed or the cursor is placed, because lineText,
    // lListFirst and cursorColumn choose by it.
    st.exec.currentPage = std::string(name);
    makeTimeStamps(st);
    st.platform.display.line(0, 0, 639, 2.3 * st.exec.geo.h, colour, LineForm::BoxFill);
}

// Footer and page counter after the titles; returns the last index shown and
// leaves the text cursor at row 6, column 1.
int pageCounter(Station& st, int colour, int& first, int count) {
    showPageFooter(st, colour, true);
    const int last = showPageCounter(st, first, count);
    // Kept for reprintPositionLine and reprintLatestLine, which leave lines beyond it alone.
    st.lists.shownLast = last;
    return last;
}

int positsColour(const Station& st) {
    if (st.exec.lastKey == "J") return 14;
    return st.exec.sw.positionFilter ? 11 : 3;
}

void positsLegend(Station& st) {
    const double h = st.exec.geo.h;
    const int rows = st.exec.geo.rows;
    drawTrackMemory(st);
    printAt(st, rows - 2, 1, kLegend);
    // Text row r covers the pixels from (r - 1) * h to r * h, so the frame encloses just the
    // legend's row: with 25 rows, row 23 from 22h to 23h.
    frameArea(st, 0, h * (rows - 3), 639, h * (rows - 2), 11);
}

// The text of list line i of the page shown, as it stands on its row.
std::string lineText(const Station& st, int i) {
    const StationTables& t = st.tables;
    const std::string& page = st.exec.currentPage;
    if (page.starts_with(page::kPositions))
        return i >= 0 && i < kPListRecords ? fit(t.plist[static_cast<std::size_t>(i)], kRecordWidth)
                                           : std::string(80, ' ');
    if (i < 0 || i >= kLListLines) return std::string(80, ' ');
    if (page == page::kHeard) {
        // Record 0 holds the hour labels, not a station's counts, so the heard page gives its row
        // to the query counter.
        if (i == 0) return "QUERIES   " + heardText(st, kQueryCounter, kHeardWidth);
        return fit(left(t.llist[static_cast<std::size_t>(i)], 10), 10) + heardText(st, i, kHeardWidth);
    }
    if (page == page::kDigisUsed) {
        // The text before ">" fills ten columns and the rest starts at column 11: "NODE1>XYZ"
        // prints as "NODE1", five blanks, then ">XYZ". A line without ">" prints as blanks.
        const std::string& p = t.pathLines[static_cast<std::size_t>(i)];
        const int k = instr(p, ">");
        return k > 0 ? fit(fit(left(p, k - 1), 10) + rtrim(mid(p, k, 70)), 80) : std::string(80, ' ');
    }
    return fit(t.llist[static_cast<std::size_t>(i)], kRecordWidth);
}

void printListLines(Station& st, int first, int last) {
    Display& d = st.platform.display;
    for (int i = first; i <= last; ++i) d.printLine(lineText(st, i));
}

}  // namespace

std::string heardText(const Station& st, int i, int n) {
    std::string out;
    if (i < 0 || i >= kHeardRecords) return out;
    const std::string& h = st.tables.heard[static_cast<std::size_t>(i)];
    for (int k = 1; k <= n; ++k) {
        const int code = static_cast<unsigned char>(colChar(h, k));
        // A count is stored as the character 32 + count, so a blank means none: code 35 gives "
        // 3", code 45 gives "13". The hour labels are stored the same way, so hour 0 shows as "
        // .".
        const int count = std::max(0, code - 32);
        out += count == 0 ? std::string(" .") : padLeft(right(numText(count), 2), 2);
        out += ' ';
    }
    return out;
}

void showPositsPage(Station& st) {
    ExecState& e = st.exec;
    ListPageState& l = st.lists;
    const int colour = positsColour(st);
    pageFrame(st, page::kPositions, colour);
    printAt(st, 1, 1, "KEY=" + e.lastKey);
    printAt(st, 2, 3,
            e.sw.positionFilter ? " PFilter=30 ft and all WX/DF data will be saved. "
                                : " POSITIONS  (80 yard Pos filter is on)  ");
    printAt(st, 2, 52, e.sw.fixedFilter ? "Use J cmd for symbol groups" : "*** !Fixed Filter is off ***");
    printAt(st, 4, 1, "CALL/NAME @" + e.utcStamp + "  LAT      LONG    CSE SPD Comments ");
    printAt(st, 5, 1, "--------- -------z--------T---------$--- --- -----------------------------------");
    const int count = st.tables.plistCount;
    const int last = pageCounter(st, colour, l.positsFirst, count);
    printListLines(st, l.positsFirst, last);
    // A blank line follows the end of the table. On a full last page it falls on row 23, which the
    // legend also uses on a 25-row screen, so the legend has to be drawn afterwards.
    if (last == count) st.platform.display.printLine(std::string(80, ' '));
    positsLegend(st);
    placeListCursor(st);
}

void showLatestPage(Station& st) {
    ExecState& e = st.exec;
    ListPageState& l = st.lists;
    pageFrame(st, page::kLatest, 2);
    printAt(st, 2, 5,
            on(st.settings.dxMode) ? " LATEST  packet  from  each  station  "
                                   : " LATEST STATUS PACKET from each station ");
    printAt(st, 4, 1, "CALL/NAME RECVED @" + e.utcStamp + " STATUS TEXT ");
    printAt(st, 5, 1, "--------- ------ ---------------------------------------------------------------");
    const int count = st.tables.llistCount;
    // The heard page uses the same llistFirst, so changing between the two pages keeps the place
    // in the list.
    const int last = pageCounter(st, 2, l.llistFirst, count);
    printListLines(st, l.llistFirst, last);
    if (last == count) st.platform.display.printLine(std::string(80, ' '));
    placeListCursor(st);
}

void showHeardPage(Station& st) {
    ExecState& e = st.exec;
    ListPageState& l = st.lists;
    Display& d = st.platform.display;
    pageFrame(st, page::kHeard, 4);
    printAt(st, 2, 5, " HEARD @" + e.utcStamp + " (per hr for last 23 hrs) ");
    printAt(st, 2, 60, " Use F1 for HELP ");
    printAt(st, 5, 1, "--------- ----------------------------------------------------------------------");
    const int count = st.tables.llistCount;
    const int last = pageCounter(st, 4, l.llistFirst, count);
    printAt(st, 4, 1, "Time(Hrs) " + heardText(st, 0, kHeardWidth));
    // Printing the hour labels moved the text cursor away from row 6, where pageCounter had left
    // it, and printListLines starts wherever the cursor stands.
    d.locate(kFirstListRow, 1);
    printListLines(st, l.llistFirst, last);
    d.printLine("");
    printAt(st, 23, 61, "ID's this Hour:" + strNum(st.tables.idCountThisHour));
    placeListCursor(st);
}

void reprintPositionLine(Station& st, int index) {
    const ListPageState& l = st.lists;
    if (st.exec.currentPage != page::kPositions) return;
    // shownLast belongs to whichever list page was drawn last, so it means a P-list index only
    // after the page test above.
    if (index < l.positsFirst || index > l.shownLast) return;
    const int row = index - l.positsFirst + kFirstListRow;
    if (row < kFirstListRow || row > kLastListRow) return;
    printAt(st, row, 1, fit(st.tables.plist[static_cast<std::size_t>(index)], kRecordWidth));
}

void printListFrom(Station& st, int index) {
    const std::string& page = st.exec.currentPage;
    const bool posits = page.starts_with(page::kPositions);
    const int first = posits ? st.lists.positsFirst : lListFirst(st);
    const int count = posits ? st.tables.plistCount : st.tables.llistCount;
    const int last = std::min(first + kPageStep, count);
    st.lists.shownLast = last;
    const int from = std::max(index, first);
    const int row = from - first + kFirstListRow;
    if (row < kFirstListRow || row > kLastListRow) return;
    st.platform.display.locate(row, 1);
    printListLines(st, from, last);
    // The row that held the old last line is blanked.
    const int after = last - first + kFirstListRow + 1;
    // On a page that is still full the row after the last line is 23, outside the list, and
    // nothing is blanked.
    if (after >= kFirstListRow && after <= kLastListRow) printAt(st, after, 1, std::string(80, ' '));
}

std::string listPageKey(Station& st, char scan) {
    const auto s = static_cast<unsigned char>(scan);
    const int step = s == 'I' ? -kPageStep : s == 'Q' ? kPageStep : 0;
    const bool home = s == 'G';
    const std::string& page = st.exec.currentPage;
    const double h = st.exec.geo.h;
    StationTables& t = st.tables;
    // The line under the list cursor, as Home reads it.
    auto lineUnderCursor = [&](int first) {
        // The cursor stands on the middle of row r at (r - 0.5) * h, so the quotient is r - 6: row
        // 8 gives first + 2. Just after a page was drawn it stands on row 5, which gives first -
        // 1.
        return first + static_cast<int>(roundHalfEven((st.lists.cursorY - 5.5 * h) / h));
    };

    if (page.starts_with("LS")) {
        int& first = lListFirst(st);
        std::string last(1, page.back());
        // The index may leave the table here; the page counter corrects it through its reference
        // when the page is drawn again.
        first += step;
        if (!home) return last;
        const int l = lineUnderCursor(first);
        if (l > 0 && l <= t.llistCount && l < kLListLines) {
            t.currentL = l;
            // findStation also leaves the match in t.current, which the positions branch below
            // sets by hand before it returns "C".
            if (findStation(st, left(t.llist[static_cast<std::size_t>(l)], 9)) >= 0) last = "C";
        }
        return last;
    }
    if (page.starts_with(page::kPositions)) {
        ListPageState& l = st.lists;
        l.positsFirst += step;
        if (!home) return "P";
        const int k = lineUnderCursor(l.positsFirst);
        if (k < 0 || k > t.plistCount || k >= kPListCapacity) return "P";
        t.current = k;
        return "C";
    }
    return {};
}

}  // namespace zelt
