// The operator's transmit commands: XMT, the own status entry and the query.
#include "xmit/XmtCommand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "msgs/Messages.h"
#include "stations/StationTable.h"
#include "stations/StationTables.h"
#include "xmit/Objects.h"
#include "xmit/OwnReports.h"
#include "xmit/Scheduler.h"

namespace zelt {

namespace {

// The elapsed time is cut to whole seconds before the comparison, so 8.9 seconds counts as 8 and
// is refused, while 9.0 passes.
constexpr int kXmtRefusal = 8;   // whole seconds within which XMT is refused

}  // namespace

void XmtCommand(Station& st) {
    XmitState& x = st.xmit;
    const std::string key =
        askKey(st, "XMT WHICH:  All,  Bulletin,  Messages,  Posit,  Status,  Objects");
    // Read after the menu is answered, so the time spent choosing counts towards the wait. The
    // same value is stored after a send, so the time the pass takes counts towards the next wait
    // too.
    const double now = st.platform.clock.seconds();
    const int d = static_cast<int>(std::fabs(elapsedSince(x.lastXmtTime, now)));
    if (x.xmtUsed && d <= kXmtRefusal) {
        showBottom(st,
                   " XMT aborted.  You are transmitting too rapidly.  (Wait" +
                       strNum(kXmtRefusal - d) + " secs)...",
                   14);
        return;
    }
    // Set before the passes below, so that it is in force while they run. This function clears it
    // only when nothing was sent.
    x.forcedMarker = "X";
    bool sent = true;
    // With the space format on, A matches no branch and ends like an unknown key: nothing is sent.
    if (key == "A" && !on(st.settings.spaceFormat)) {
        ReportPass(st);
    } else if (key == "S") {
        XmtStatus(st);
    } else if (key == "M" || key == "B") {
        MsgPass(st, key);
    } else if (key == "P") {
        XmtPosit(st);
    } else if (key == "O") {
        ObjPass(st);
    } else {
        sent = false;
    }
    if (!sent) {
        // Nothing went out: nothing is forced later and the refusal time
        // still counts from the last XMT that sent.
        x.forcedMarker.clear();
        return;
    }
    x.lastXmtTime = now;
    x.xmtUsed = true;
}

void ownStatusEntry(Station& st) {
    if (on(st.settings.lockMode)) return;
    const std::string answer = askLine(st, "Enter your STATUS text (or NONE)");
    if (answer.empty()) return;
    // An empty answer already means no change, so NONE is stored as a single blank.
    setOwnStatusText(st, answer == "NONE" ? std::string(" ") : answer);
}

void queryCommand(Station& st) {
    XmitState& x = st.xmit;
    countQuery(st);
    const double defaultRadius = on(st.settings.hfMode) ? 4096 : 64;
    double value = defaultRadius;
    const std::string answer =
        askLine(st, "Enter Query radius in miles (" + strNum(defaultRadius) + ") or Callsign", value);
    const double len = static_cast<double>(answer.size());
    std::string text;
    // Tells a radius from a callsign by value against length: "64" gives 64 >= 10 and is a radius,
    // "N0CALL" gives 0 >= 50 and is a callsign.
    if (answer.empty() || val(answer) >= 10 * len - 10) {
        const double radius = answer.empty() ? defaultRadius : value;
        // Fixed columns for the receiver: latitude 7-12, longitude (east
        // positive) 14-20, radius from 22; a short number is padded with blanks.
        text = "?ZELT?" + fit(strNum(single(st.maps.cursorLat)), 6) + "," +
               fit(strNum(single(-st.maps.cursorLon)), 7) + "," + strNum(radius);
    } else {
        const std::string k =
            askKey(st, "Query for:  All,  Directs,  Heard-other,  Msgs,  Objects,  Posit,  Status");
        // Stays as it is for A and for keys without a branch below.
        std::string word = "?ZELT?";
        if (k == "P" || k == "M" || k == "O" || k == "S" || k == "D") {
            word = "?ZELT" + k;
        } else if (k == "H") {
            word = "?ZELTH " + askLine(st, "Enter station or object to query " + answer + " for");
        }
        // The callsign is padded to nine columns before the colon: P for N0CALL gives "N0CALL
        // :?ZELTP".
        text = fit(answer, 9) + ":" + word;
    }
    // There is one slot: a query still waiting is replaced by the new one.
    x.pendingQuery = text;
    x.queryPending = true;
}

}  // namespace zelt
