// ENTER on a list page: the commands for the line under the list cursor.
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/AllPage.h"
#include "exec/HookedDisplay.h"
#include "exec/Screen.h"
#include "maps/Cursor.h"
#include "maps/MapRender.h"
#include "msgs/MessageCommands.h"
#include "platform/DosKeys.h"
#include "stations/ListCursor.h"
#include "stations/ListPages.h"
#include "stations/StationTable.h"
#include "xmit/Objects.h"

namespace zelt {

namespace {

constexpr const char* kPositsQuestion = "CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink";
constexpr const char* kLListQuestion =
    "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send";
constexpr int kFirstListRow = 6;
constexpr int kUplinkPeriod = 8;

bool isHomeAnswer(const std::string& k) { return k == "H" || k == doskey::extended(doskey::kHome); }

// The station mark in column 10 is set to the letter, or blanked when it
// already was that letter.
void toggleMark(Station& st, int k, char mark) {
    std::string& e = st.tables.plist[static_cast<std::size_t>(k)];
    const bool was = colChar(e, 10) == mark;
    setColChar(e, 10, was ? ' ' : mark);
    if (mark == 'A' && was) st.tables.alarm = -1;
}

// "U": the entry becomes an own object ("+"), which the up-links send at
// once; an own object becomes a plain object ("*").
void toggleUplink(Station& st, int k) {
    StationTables& t = st.tables;
    std::string& e = t.plist[static_cast<std::size_t>(k)];
    if (colChar(e, 11) == '+') {
        setColChar(e, 11, '*');
        return;
    }
    setColChar(e, 11, '+');
    if (st.exec.sw.uplinks && k < kPListValues) {
        t.objectPeriod[static_cast<std::size_t>(k)] = kUplinkPeriod;
        t.nextObjectTime[static_cast<std::size_t>(k)] = st.platform.clock.seconds();
    }
}

// After a mark or type change the entry's line shows the change on its row.
void reprintChangedEntry(Station& st, int k) {
    showBottom(st, "", 0);
    const int row = k - st.lists.positsFirst + kFirstListRow;
    if (row >= kFirstListRow && row <= 22)
        printAt(st, row, 1, left(fit(st.tables.plist[static_cast<std::size_t>(k)], kRecordWidth), 78));
    else
        showPositsPage(st);
}

// "D" on a list page: the lines from the cursor row on are printed again and
// the cursor moves up onto the line before.
void afterDelete(Station& st, int index) {
    printListFrom(st, index);
    listCursorMove(st, -1);
}

void deleteEntry(Station& st, int k) {
    if (k <= 0) return;
    removeStation(st, k);
    afterDelete(st, k);
}

// "C" for a station heard but not in the P-list: an entry is made for it and
// edited over the map.
void createPosition(Station& st, const std::string& name) {
    addStation(st, name);
    const int k = st.tables.current;
    redrawMap(st);
    ObjEdit(st, k);
}

// The L-list page shown, drawn again.
void redrawLListPage(Station& st) {
    const std::string& page = st.exec.currentPage;
    if (page == page::kHeard)
        showHeardPage(st);
    else if (page == page::kDigisUsed)
        showDigiPage(st);
    else
        showLatestPage(st);
}

}  // namespace

void centreMapOnEntry(Station& st, int k) {
    StationTables& t = st.tables;
    if (k < 0 || k > t.plistCount || k >= kPListCapacity) return;
    const EntryPosition pos = entryPosition(t.plist[static_cast<std::size_t>(k)]);
    if (pos.lat != 0 && pos.lon != 0) {
        st.maps.cursorLat = pos.lat;
        st.maps.cursorLon = pos.lon;
    }
    recentre(st);
    showHooked(st, k);
    st.exec.lastKey = " ";
}

void positsCommands(Station& st) {
    StationTables& t = st.tables;
    if (st.exec.currentPage != page::kPositions) return;
    const int k = cursorLine(st, st.lists.positsFirst);
    if (k < 0 || k > t.plistCount || k >= kPListCapacity) {
        // Off the lines of the table: the page is drawn again.
        t.current = -1;
        showPositsPage(st);
        return;
    }
    t.current = k;
    showHooked(st, k);
    const std::string answer = askKey(st, kPositsQuestion);
    if (answer == "A" || answer == "S" || answer == "T") {
        toggleMark(st, k, answer[0]);
        reprintChangedEntry(st, k);
    } else if (answer == "U") {
        if (k <= 0) return;
        toggleUplink(st, k);
        reprintChangedEntry(st, k);
    } else if (answer == "D") {
        deleteEntry(st, k);
    } else if (answer == "E") {
        ObjEdit(st, k);
    } else if (answer == "M") {
        redrawMap(st);
        st.exec.selectedStation = k;
        showHooked(st, k);
    } else if (isHomeAnswer(answer)) {
        centreMapOnEntry(st, k);
    }
}

void lListCommands(Station& st) {
    StationTables& t = st.tables;
    if (!st.exec.currentPage.starts_with("LS")) return;
    const int l = cursorLine(st, lListFirst(st));
    if (l < 0 || l > t.llistCount || l >= kLListLines) {
        redrawLListPage(st);
        return;
    }
    t.currentL = l;
    const std::string name = left(t.llist[static_cast<std::size_t>(l)], 9);
    const int p = findStation(st, name);
    if (p >= 0) showHooked(st, p);
    t.currentL = l;
    const std::string answer = askKey(st, kLListQuestion);
    if (answer == "S") {
        if (p >= 0) {
            st.exec.selectedStation = p;
            MsgCompose(st);
        }
    } else if (answer == "D") {
        if (l > 0) {
            t.currentL = l;
            removeFromLList(st);
            afterDelete(st, l);
        }
    } else if (isHomeAnswer(answer) || answer == "C") {
        if (p >= 0)
            centreMapOnEntry(st, p);
        else if (answer == "C")
            createPosition(st, name);
    } else if (answer == "A") {
        showAllHeader(st);
        showLinesOf(st, name);
    }
    showBottom(st, "", 0);
}

}  // namespace zelt
