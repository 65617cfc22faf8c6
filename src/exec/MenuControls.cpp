// The CONTROLS menu with its BANDS and FILTERS submenus (the CW submenu is
// the sound subsystem's).
#include "alerts/Alerts.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "xmit/Scheduler.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {


// The TNC is initialised again after a band change when a dual-port TNC or
// an AEA TNC is in use, or the path changed.
void bandChanged(Station& st, bool pathChanged) {
    const Settings& s = st.settings;
    if (s.dualPortMode != 0 || s.tncType == -1 || pathChanged) initTnc(st, false);
}

}  // namespace

// HF and VHF treat the unproto path as opposites: HF drops a relay path, VHF supplies one. Only a
// path that was really altered is reported to bandChanged, so pressing H twice does not count as a
// second path change. The key goes back to controlsMenu, which passes it on to its own caller.
std::string bandsMenu(Station& st) {
    Settings& s = st.settings;
    const std::string k = askKey(st, "BANDS:  2PORT,  HF,  VHF");
    if (k == "H") {
        s.hfMode = -1;
        bool changed = false;
        // Positions count from 1: in " VIA RELAY" the blank, "VIA" and the next blank fill 1 to 5,
        // so RELAY stands at 6 to 10. A longer path that starts this way is cleared as a whole.
        if (mid(s.unprotoPath, 6, 5) == "RELAY") {
            s.unprotoPath.clear();
            changed = true;
        }
        bandChanged(st, changed);
    } else if (k == "V") {
        s.hfMode = 0;
        bool changed = false;
        // Only an empty path is filled in, so a path already set survives the switch to VHF.
        if (s.unprotoPath.empty()) {
            s.unprotoPath = " VIA RELAY";
            changed = true;
        }
        bandChanged(st, changed);
    } else if (k == "2") {
        flip(s.twoPort);
    }
    return k;
}

// The two directions have different side effects: a filter now on ends DX mode, a filter now off
// ends logging. Neither setting is put back by the next toggle.
void toggleOtherFilter(Station& st) {
    Settings& s = st.settings;
    flip(s.otherFilter);
    if (s.otherFilter != 0)
        s.dxMode = 0;
    else
        s.logEnabled = 0;
}

std::string filtersMenu(Station& st) {
    Settings& s = st.settings;
    ExecSwitches& sw = st.exec.sw;
    std::string k =
        askKey(st, "FILTERS:  Direct, Fade-gray, !Fixed, HFgate, Junk, PosFltr, Other/BCNS, dX");
    if (k == "D") {
        sw.directOnly = !sw.directOnly;
    } else if (k == "F") {
        sw.fading = !sw.fading;
    } else if (k == "!") {
        sw.fixedFilter = !sw.fixedFilter;
        k = "P";  // the positions page shows the filter's effect
    } else if (k == "H") {
        flip(s.hfGate);
    } else if (k == "J") {
        flip(s.junkFilter);
        // The warning is shown only when the toggle has left the filter on.
        if (s.junkFilter != 0)
            showBottom(st,
                       "The JUNK filter will slow packet processing.  May be a problem on slow "
                       "PC's...",
                       14);
    } else if (k == "P") {
        sw.positionFilter = !sw.positionFilter;
    } else if (k == "O") {
        toggleOtherFilter(st);
    } else if (k == "X") {
        const std::string f =
            askKey(st, "Select DX-CLUSTR spot filter for HF, VHF, or ALL freqs");
        // Any answer other than H or V, an empty one included, stores 0 for all frequencies.
        s.dxSpotFilter = f == "H" ? 1.0f : f == "V" ? 2.0f : 0.0f;
    }
    return k;
}

// The key is an output: for Bands and Filters the submenu's answer replaces the menu's own, so the
// caller sees the last choice made. F followed by "!" therefore leaves "P", because filtersMenu
// rewrites that key. The status bar is redrawn after an unknown key too.
void controlsMenu(Station& st, std::string& key) {
    Settings& s = st.settings;
    ExecState& e = st.exec;
    key = askKey(st, "CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks");
    if (key == "B") {
        key = bandsMenu(st);
    } else if (key == "C") {
        cwMenu(st);
    } else if (key == "D") {
        flip(s.deadReckoning);
    } else if (key == "F") {
        key = filtersMenu(st);
    } else if (key == "M") {
        flip(s.metric);
    } else if (key == "L") {
        flip(s.logEnabled);
    } else if (key == "X") {
        e.transmitEnabled = !e.transmitEnabled;
        // Enabling transmission also lifts the two states that could still hold it back. Disabling
        // leaves both untouched.
        if (e.transmitEnabled) {
            e.netMinimized = false;
            clearSilence(st);
        }
    } else if (key == "U") {
        e.sw.uplinks = !e.sw.uplinks;
    }
    drawStatusBar(st);
}

}  // namespace zelt
