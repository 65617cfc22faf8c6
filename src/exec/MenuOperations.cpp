// The OPERATIONS menu.
#include <optional>

#include "core/BasicNum.h"
#include "core/Station.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "files/TrackReplay.h"
#include "stations/ListPages.h"
#include "xmit/Paths.h"
#include "xmit/TncLink.h"
#include "xmit/TncTerminal.h"
#include "xmit/XmtCommand.h"

namespace zelt {

void communicateMenu(Station& st) {
    const Settings& s = st.settings;
    const std::optional<std::string> answer =
        askKeyOrTimeOut(st, "COMMunicate with GPS, WX, DF or TNC port");
    // A time-out leaves the menu with no choice, as ESC does in every menu:
    // the terminal would hold the station up for minutes.
    if (!answer || *answer == "\x1b") return;
    const std::string& k = *answer;
    if (k.empty() || k == "T") {
        tncTerminal(st, "T", "Entering CMD: mode...");
    } else if ((k == "G" && s.spmMode != 0) || (k == "D" && s.dfUnitType != 0)) {
        tncTerminal(st, "G", "Entering HSP: mode...");
    } else {
        portTerminal(st);
    }
}

void setProximityRadar(Station& st) {
    double miles = st.tables.proximityRadius * 70;
    askLine(st, "Set Proximity radar range in miles", miles);
    st.tables.proximityRadius = miles / 70;
    // A radius of 0 switches the alarm off, the alarm already raised with it.
    if (st.tables.proximityRadius == 0) {
        st.tables.alarm = -1;
        st.xmit.alarmShown = -1;
    }
    // The scheduler's next pass draws the radar at once.
    st.exec.transmitMark = 0;
}

void operationsMenu(Station& st) {
    const std::string k = askKey(
        st, "OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks, SetRadar");
    if (k == "F") {
        findCommand(st);
        return;
    }
    if (k == "C") {
        if (st.settings.lockMode == 0) communicateMenu(st);
    } else if (k == "D") {
        digiPathCommand(st);
    } else if (k == "E") {
        editUnprotoPath(st);
    } else if (k == "P") {
        pingCommand(st);
    } else if (k == "Q") {
        queryCommand(st);
    } else if (k == "R") {
        replayMemory(st);
    } else if (k == "S") {
        setProximityRadar(st);
    } else if (k == "U") {
        st.platform.speaker.beep();
        showTop(st, "UNPROTO changed to OPS-DIGI-ENTER", 14);
    }
    drawStatusBar(st);
    showBottom(st, "", 0);
}

}  // namespace zelt
