// The ALL page and the digipeaters page.
#include "exec/AllPage.h"

#include <algorithm>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "platform/Display.h"
#include "platform/Printer.h"
#include "stations/ListCursor.h"

namespace zelt {

namespace {

const std::string kDashes(80, '-');

// A printer error only goes to the error trap. appendAllLine has already stored the line by the
// time it prints, so a failing printer costs the paper copy and not the page entry.
void printOnPrinter(Station& st, std::string_view line) {
    int err = st.platform.printer.print(rtrim(line));
    if (err != 0) trapError(st, err);
}

// The title band across the top of a page.
void titleBand(Station& st, int colour) {
    // The band is 2.3 text rows high, so it lies behind a title on row 2. It has to be drawn
    // before the title text, which it would otherwise paint over.
    st.platform.display.line(0, 0, 639, 2.3 * st.exec.rowHeight, colour, LineForm::BoxFill);
}

}  // namespace

void appendAllLine(Station& st, std::string_view line) {
    AllPageState& a = st.allPage;
    st.decode.tag = "Add:";
    a.count += 1;
    // count is raised first, so a page that already holds 78 lines reaches 79 here, which equals
    // kAllLines - 2, and takes the scrolling branch.
    if (a.count >= kAllLines - 2) {
        // Ask for a log save before an unsaved line scrolls away.
        std::string marker = rtrim(a.lastSavedMarker);
        if (marker.empty() || marker == rtrim(a.lines[1]) || marker == rtrim(a.lines[2]))
            a.logSaveRequested = true;
        a.count = kAllMaxCount;
        // Swapping moves the strings up one place without allocating. The oldest line ends in slot
        // 78, where the new line then replaces it.
        for (int i = 1; i < kAllMaxCount; ++i) a.lines[i].swap(a.lines[i + 1]);  // the oldest line leaves at the top
    }
    a.lines[a.count] = fit(line, kRecordWidth);

    long bits = static_cast<long>(st.settings.autoPrint);
    char kind = colChar(line, 18);
    // autoPrint is read as bits: 2 prints ':' lines, 8 prints '>', '@' and '/' lines, and 10
    // prints both groups. A ':' line with BLN at position 5 or later fails this test and the next
    // one too, so neither bit prints it.
    if (kind == ':' && instr(line, "BLN", 5) == 0) {
        if (bits & 2) printOnPrinter(st, line);
    } else if ((kind == '>' || kind == '@' || kind == '/') && (bits & 8)) {
        printOnPrinter(st, line);
    }
}

void showAllHeader(Station& st) {
    Display& d = st.platform.display;
    clearScreen(st);
    st.exec.currentPage = page::kAll;
    titleBand(st, 12);
    if (st.settings.dxMode != 0) {
        d.locate(2, 3);
        d.print(" ALL DX SPOTS, ANNOUNCEMENTS & WEATHER  ");
        d.locate(4, 1);
        d.print("DX de SPOTTER    FREQ     DX STATION   COMMENTS                       TIME      ");
        d.locate(5, 1);
        d.print("---------------  -------  ------------ ------------------------------ -----     ");
        int filter = static_cast<int>(st.settings.dxSpotFilter);
        if (filter == 1 || filter == 2) {
            d.locate(2, 60);
            d.print(std::string(filter == 1 ? " HF " : " VHF") + " spots only! ");
        }
    } else {
        // The stamps are renewed first because the column heading below prints utcStamp.
        makeTimeStamps(st);
        d.locate(2, 4);
        d.print(" ALL NEW STATUS, MSGS and BLTNS Chronologically");
        d.locate(4, 1);
        d.print("CALL/NAME RECVED @" + st.exec.utcStamp + " STATUS TEXT ");
        d.locate(5, 1);
        d.print("--------- ------ ---------------------------------------------------------------");
        if (st.settings.logEnabled == 0) {
            toneSignal(st, 1);
            d.locate(4, 33);
            d.print("[ LOG is off.  This will NOT be saved to disk ]");
        }
    }
    showPageFooter(st, 12, false);
}

void showStationOnly(Station& st) {
    const StationTables& t = st.tables;
    std::string name;
    int sel = st.exec.selectedStation;
    // With a selection outside the table the name stays empty. showLinesOf pads it to nine blanks
    // and then lists just the lines that begin with nine blanks.
    if (sel >= 0 && sel < kPListRecords) name = fit(left(t.plist[sel], 9), 9);
    showLinesOf(st, name);
}

void showLinesOf(Station& st, std::string_view name9) {
    Display& d = st.platform.display;
    const StationTables& t = st.tables;
    double y = 28 * st.exec.yAspect;
    d.line(136, y, 384, y + 4, 10, LineForm::BoxFill);
    std::string heardName;
    if (t.currentL >= 0 && t.currentL < kLListLines) heardName = left(t.llist[t.currentL], 9);
    d.locate(2, 21);
    d.print("ONLY FROM THE STATION " + heardName);
    const std::string name = fit(name9, 9);
    d.locate(6, 1);
    const AllPageState& a = st.allPage;
    for (int i = 1; i <= a.count && i < kAllLines; ++i) {
        if (fit(left(a.lines[i], 9), 9) == name) d.printLine(rtrim(a.lines[i]));
    }
    d.printLine("");
}

int showAllPage(Station& st, bool header) {
    Display& d = st.platform.display;
    AllPageState& a = st.allPage;
    if (header) showAllHeader(st);
    int last = showPageCounter(st, a.first, a.count);
    if (st.exec.selectedStation >= 0) {
        showStationOnly(st);
        return last;
    }
    // The two limits keep the index inside the array even when first or last lies outside it. When
    // first is greater than last, no line is printed.
    for (int i = std::max(a.first, 0); i <= last && i < kAllLines; ++i)
        d.printLine(fit(a.lines[i], kRecordWidth));
    d.printLine(std::string(80, ' '));
    return last;
}

void showDigiPage(Station& st) {
    Display& d = st.platform.display;
    AllPageState& a = st.allPage;
    StationTables& t = st.tables;
    bool dx = st.settings.dxMode != 0;
    clearScreen(st);
    st.exec.currentPage = page::kDigisUsed;
    titleBand(st, 6);
    d.locate(2, 5);
    int last = 0;
    if (dx) {
        st.exec.currentPage = page::kDxMessages;
        d.print(" DX Active MAIL MESSAGES accumulated  ");
        d.locate(4, 1);
        d.print("MSG     SIZE      TO        FROM  DATE   TIME  SUBJECT    ");
        d.locate(5, 1);
        d.print(kDashes);
        last = showPageCounter(st, a.digiFirst, a.digiCount);
    } else {
        d.print(" DIGIPEATERS USED (raw packet headers) ");
        d.locate(4, 1);
        d.print("*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:   (* shows last digi heard by you)");
        d.locate(5, 1);
        d.print(kDashes);
        last = showPageCounter(st, a.pathFirst, t.llistCount);
        // The path listing copies its own position and count into the digi fields, so that one
        // loop below can serve both modes.
        a.digiFirst = a.pathFirst;
        a.digiCount = t.llistCount;
    }
    for (int i = std::max(a.digiFirst, 0); i <= last && i < kLListLines; ++i) {
        const std::string& p = t.pathLines[i];
        if (dx) {
            d.printLine(rtrim(left(p, 80)));
            continue;
        }
        int k = instr(p, ">");
        // The part before '>' is padded to 10 columns, so '>' falls in column 11 under the '>' of
        // the heading, and 10 + 70 fills the 80 columns. For "AB1C>XY" k is 5, which gives "AB1C",
        // six blanks and ">XY". A line without '>' still takes up a row.
        if (k > 0) d.printLine(fit(left(p, k - 1), 10) + rtrim(mid(p, k, 70)));
        else d.printLine("");
    }
    if (!dx) drawStatusBar(st);
    showPageFooter(st, 6, true);
    if (!dx) placeListCursor(st);
}

}  // namespace zelt
