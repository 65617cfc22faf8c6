// The INPUTS menu and its MYdata submenu.
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "maps/StationPlot.h"
#include "stations/StationTable.h"
#include "xmit/Objects.h"
#include "xmit/OwnEntries.h"
#include "xmit/XmtCommand.h"

namespace zelt {

// Makes a nine-column object name from the last three characters of the own callsign and a running
// number. For "N0CALL-9" the "-" is at position 7, so three characters are taken from position 4,
// giving "ALL", and the first call returns "ALL1" padded with blanks.
std::string dfFixName(Station& st) {
    const std::string own = fit(st.tables.plist[0], 9);
    // The callsign ends before its "-" when that stands in position 5, 6 or
    // 7, otherwise at the first blank from position 4 on.
    int end = instr(own, "-");
    if (end < 5 || end > 7) {
        end = instr(own, " ", 4);
        // No blank means the callsign fills the nine columns. An end of 10 then selects columns 7
        // to 9.
        if (end == 0) end = 10;
    }
    // The counter moves on with each call, even if the caller then finds no room for the object,
    // so successive names differ.
    st.exec.dfFixCounter += 1;
    const std::string base = mid(own, std::max(1, end - 3), std::min(3, end - 1));
    return fit(base + std::to_string(st.exec.dfFixCounter), 9);
}

// Turns the own station's record, slot 0, into a new object at the same position. The copy keeps
// the columns not overwritten below, the position among them. inputsMenu passes '*' for a saved
// position and '+' for one that is to be sent as an object.
void objectAtOwnPosition(Station& st, char objectState) {
    StationTables& t = st.tables;
    std::string record = fit(t.plist[0], 80);
    const std::string name = dfFixName(st);
    addStation(st, name);
    const int k = t.current;
    // addStation leaves the slot to use in t.current. Slot 0 is the own station and must not be
    // overwritten, so it is refused together with a slot beyond the table.
    if (k < 1 || k >= kPListCapacity) return;
    setCols(record, 1, 9, name);
    setColChar(record, 10, 'T');  // the new object is the auto-tracked station
    setColChar(record, 11, objectState);
    setCols(record, 42, 44, "000");
    t.plist[static_cast<size_t>(k)] = record;
    // Only a '+' object gets a period and a send time. The time is set to the present second, so
    // the object is due at once.
    if (objectState == '+') {
        t.objectPeriod[static_cast<size_t>(k)] = 8;
        t.nextObjectTime[static_cast<size_t>(k)] = st.platform.clock.seconds();
    }
    // The object is in the table either way. It is drawn here only when the map is the page on
    // view.
    if (st.exec.currentPage == page::kMap) DrwUnit(st, PlotLook::Usual, k, "", 0, PlotMode::Plain);
}

void inputMyMenu(Station& st) {
    const std::string k = askKey(st, "INPUT MY:  Heading,  Posit,  Status");
    if (k == "H")
        headingEntry(st);
    else if (k == "P")
        ownPositionEntry(st);
    else if (k == "S")
        ownStatusEntry(st);
}

void inputsMenu(Station& st) {
    const std::string k =
        askKey(st, "INPUTS:  AddOBJ, DF, Groups, MYdata>, PwrHtGain, Save-pos, Up-pos");
    if (k == "A") {
        ObjAdd(st);
    } else if (k == "D") {
        dfEntry(st);
    } else if (k == "G") {
        const std::string a = askLine(st, "Enter list of Group calls separated by commas");
        // An empty answer keeps the present list, so this question cannot be used to clear it.
        if (!a.empty()) st.settings.groupCalls = a;
    } else if (k == "M") {
        inputMyMenu(st);
    } else if (k == "P") {
        phgEntry(st);
    } else if (k == "S") {
        objectAtOwnPosition(st, '*');
    } else if (k == "U") {
        objectAtOwnPosition(st, '+');
    }
}

}  // namespace zelt
