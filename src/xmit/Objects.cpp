#include "xmit/Objects.h"

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Settings.h"
#include "core/Station.h"
#include "decode/PositionDecode.h"
#include "exec/HookedDisplay.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "maps/StationPlot.h"
#include "stations/StationTable.h"
#include "xmit/NextDue.h"
#include "xmit/Paths.h"
#include "xmit/PosEdit.h"
#include "xmit/SendToTnc.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr double kShownObjectSpan = 600;
constexpr double kObjectPause = 0.4;

bool validEntry(const Station& st, int index) {
    return index >= 0 && index <= st.tables.plistCount && index < kPListValues;
}

bool isOwnObject(char state) { return state == '+' || state == '_'; }

// The line on the air: the name, "*" for a live object or "_" for a killed
// one, the record from column 12 (column 10 stays at home).
std::string objectLine(const std::string& record) {
    const char state = colChar(record, 11) == '_' ? '_' : '*';
    return rtrim(cols(record, 1, 9) + state + std::string(fromCol(record, 12)));
}

// The cursor position over the record's position, keeping its table character.
void cursorPositionInto(Station& st, std::string& record) {
    std::string pos = positionText(st.maps.cursorLat, st.maps.cursorLon);
    pos[8] = colChar(record, 27);
    setCols(record, 19, 36, pos);
}

bool cursorMarksPosition(const Station& st) { return st.exec.currentPage == page::kMap; }

// Keeps the shown next object time at the soonest future object time.
void noteNextTime(Station& st, int index) {
    const double next = st.tables.nextObjectTime[static_cast<std::size_t>(index)];
    if (next > st.platform.clock.seconds() && next < st.xmit.nextObjectTime) st.xmit.nextObjectTime = next;
}

bool objectDue(const Station& st, int index) {
    const double next = st.tables.nextObjectTime[static_cast<std::size_t>(index)];
    const bool timeUp = st.platform.clock.seconds() >= next;
    return (timeUp && st.exec.transmitEnabled) || st.xmit.forcedMarker == "X";
}

// The growth step: the wait uses the period as computed, the period is kept
// in whole seconds (ties to even).
void growObjectPeriod(Station& st, int index) {
    StationTables& t = st.tables;
    const auto i = static_cast<std::size_t>(index);
    double period = t.objectPeriod[i];
    NextDue(st, period, kObjectFactor, 1, true, st.xmit.nextObjectTime);
    t.objectPeriod[i] = static_cast<int16_t>(roundHalfEven(period));
    t.nextObjectTime[i] = st.xmit.nextObjectTime;
}

void drawObject(Station& st, int index) {
    if (st.exec.currentPage == page::kMap && st.plot.phgMode != 2)
        DrwUnit(st, PlotLook::Usual, index, "", 0, PlotMode::Plain);
}

// Edits the record and, after "Y" and while not LOCKED, stores it into the
// entry (made for the name when index is -1).
void editInto(Station& st, int index, std::string record) {
    if (PosEdit(st, record, index == 0) != "Y") return;
    if (on(st.settings.lockMode)) return;
    if (index < 0) {
        addStation(st, rtrim(cols(record, 1, 9)));
        index = st.tables.current;
        if (!validEntry(st, index) || index == 0) return;
    }
    if (index != 0) setColChar(record, 11, '+');
    commitEdited(st, index, record);
}

}  // namespace

void commitEdited(Station& st, int index, const std::string& record) {
    if (!validEntry(st, index)) return;
    StationTables& t = st.tables;
    commitRecord(st, index, record);
    // The operator's record is stored even where a commit keeps an own
    // object against what others send (MASTER and SLAVE).
    std::string& stored = t.plist[static_cast<std::size_t>(index)];
    if (cols(stored, 11, kRecordWidth) != cols(record, 11, kRecordWidth)) setCols(stored, 11, kRecordWidth, cols(record, 11, kRecordWidth));
    t.objectPeriod[static_cast<std::size_t>(index)] = kCommittedPeriod;
    t.nextObjectTime[static_cast<std::size_t>(index)] = st.platform.clock.seconds();
    if (index == 0) {
        st.xmit.positPeriod = kCommittedPeriod;
        st.xmit.nextPositTime = st.platform.clock.seconds();
    }
    st.exec.selectedStation = -1;
    if (st.exec.currentPage == page::kMap) showHooked(st, index);
}

void ObjSend(Station& st, int index) {
    if (!st.exec.sw.uplinks || !validEntry(st, index)) return;
    st.xmit.objectsExist = true;
    noteNextTime(st, index);
    if (!objectDue(st, index)) return;

    SetDigiPath(st, 1);
    drawObject(st, index);
    tncPause(st, kObjectPause * st.xmit.pacingFactor);
    SendToTnc(st, kSendOwnReport, objectLine(st.tables.plist[static_cast<std::size_t>(index)]));
    if (st.xmit.forcedMarker != "X") growObjectPeriod(st, index);
}

void ObjPass(Station& st) {
    st.xmit.nextObjectTime = st.platform.clock.seconds() + kShownObjectSpan;
    st.xmit.objectsExist = false;
    const StationTables& t = st.tables;
    for (int i = 1; i <= t.plistCount && i < kPListValues; ++i)
        if (isOwnObject(colChar(t.plist[static_cast<std::size_t>(i)], 11))) ObjSend(st, i);
}

void ObjAdd(Station& st) {
    if (st.exec.currentPage != page::kMap) return;
    std::string pos = positionText(st.maps.cursorLat, st.maps.cursorLon);
    if (!LatLonEntry(st, pos)) return;
    const std::string name = trim(askLine(st, "Enter callsign or object name to add"));
    if (name.empty()) return;

    makeTimeStamps(st);
    std::string record = fit(fit(name, 9) + " +" + st.exec.utcStamp + pos + "/object", kRecordWidth);
    const int existing = findStation(st, tableName(name));
    if (existing >= 0) {
        // The name is in the table already: that entry is edited at the
        // new position, so find station reaches it.
        std::string rec = fit(st.tables.plist[static_cast<std::size_t>(existing)], kRecordWidth);
        setCols(rec, 19, 36, pos);
        editInto(st, existing, rec);
        return;
    }
    editInto(st, -1, record);
}

void ObjEdit(Station& st, int index) {
    if (!validEntry(st, index)) return;
    std::string record = fit(st.tables.plist[static_cast<std::size_t>(index)], kRecordWidth);
    if (cursorMarksPosition(st)) cursorPositionInto(st, record);
    editInto(st, index, record);
}

void ObjMove(Station& st, int index) {
    if (!validEntry(st, index) || on(st.settings.lockMode)) return;
    std::string record = fit(st.tables.plist[static_cast<std::size_t>(index)], kRecordWidth);
    cursorPositionInto(st, record);
    commitEdited(st, index, record);
}

void ownPositionEntry(Station& st) {
    std::string record = fit(st.tables.plist[0], kRecordWidth);
    std::string pos = cols(record, 19, 36);
    if (!LatLonEntry(st, pos)) return;
    if (on(st.settings.lockMode)) return;
    setCols(record, 19, 36, pos);
    commitEdited(st, 0, record);
}

}  // namespace zelt
