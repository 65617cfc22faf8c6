// Digipeater paths: the path table, the alternate-path draws, the UNPROTO
// path change and the path menu.
#include "xmit/Paths.h"

#include <algorithm>
#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "platform/Display.h"
#include "xmit/SendToTnc.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

// Records are counted from 1 to 12; index 0 of the table is not used here.
constexpr int kPathRecords = 12;
constexpr int kPathWidth = 64;
constexpr double kPathChangeGuard = 5;   // seconds after the last transmission
constexpr float kMaxAltPercent = 50;

const std::string kNotFound =
    "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.";

// A free record is empty or starts with "*", the mark that deletePath leaves.
bool isFree(const std::string& rec) { return rec.empty() || rec[0] == '*'; }

// The two-letter name of a record as the menu shows it.
std::string recordName(const std::string& rec) { return rtrim(left(rec, 2)); }

// A record that names a path: not free, two-character name, " VIA " at
// columns 3 to 7.
bool holdsPath(const std::string& rec) {
    return !isFree(rec) && mid(rec, 3, 5) == " VIA ";
}

// The path text of a record: from column 3, trailing blanks removed;
// " VIA NONE" is the empty (direct) path.
std::string pathOf(const std::string& rec) {
    // The blank before "VIA" stays in the result, so changeTncPath can append it directly to the
    // UNPROTO word: "RW VIA RELAY,WIDE" gives " VIA RELAY,WIDE".
    std::string p = rtrim(mid(rec, 3));
    if (p == " VIA NONE") p.clear();
    return p;
}

void deletePath(Station& st) {
    const std::string name = askLine(st, " Delete which TWO letter path name?");
    if (name.empty() || name.size() > 2) return;
    // The loop does not stop at the first match, so duplicates of the name go too. An alternate
    // key that used the name stays, but its lookup then fails and changes nothing.
    for (int i = 1; i <= kPathRecords; ++i) {
        std::string& rec = st.settings.digiPaths[i];
        if (!isFree(rec) && left(rec, 2) == name) rec = "*";
    }
    showPathTable(st);
}

void savePath(Station& st) {
    // Row 17 lies below the table, whose last record stands in row 15; a shorter screen moves the
    // prompt up.
    const int row = std::min(4 + kPathRecords + 1, st.platform.display.textRows() - 3);
    printAt(st, row, 1,
            " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)");
    std::string answer = askLine(st, "Path NAME, VIA and DIGIs");
    if (answer.size() <= 4) return;
    answer = left(answer, kPathWidth);
    // The name must fill both columns, because lookups compare exactly two characters. A name
    // starting with "*" is refused as well, since its record would count as free.
    if (!holdsPath(answer) || answer[1] == ' ') {
        showBottom(st, " Not saved: give a TWO letter NAME, then  VIA  and the DIGIs (RW VIA RELAY,WIDE)",
                   12);
        toneSignal(st, kToneRefusal);
        return;
    }
    auto& paths = st.settings.digiPaths;
    // The slot is chosen in three steps: a record of the same name is replaced, otherwise the
    // highest free slot is taken, and with a full table record 12 is overwritten. Searching for
    // the name first keeps a save from creating a second record of that name.
    int slot = 0;
    for (int i = 1; i <= kPathRecords && slot == 0; ++i)
        if (!isFree(paths[i]) && left(paths[i], 2) == left(answer, 2)) slot = i;
    for (int i = kPathRecords; i >= 1 && slot == 0; --i)
        if (isFree(paths[i])) slot = i;
    if (slot == 0) slot = kPathRecords;
    paths[slot] = answer;
    showPathTable(st);
}

void editAlternates(Station& st) {
    Settings& s = st.settings;
    for (int i = 1; i <= 3; ++i) {
        std::string name = askLine(st, "Enter up to 3 two character Alt paths (Hit ENTER when done)");
        // An empty name ends the entry and clears this alternate and those after it, so pressing
        // ENTER at the first question removes all three.
        if (name.empty()) {
            for (int j = i; j <= 3; ++j) {
                s.altPathKeys[j].clear();
                s.altPathPercent[j] = 0;
            }
            break;
        }
        s.altPathKeys[i] = left(name, 2);
        double value = s.altPathPercent[i];
        askLine(st, "Enter PERCENTAGE for " + s.altPathKeys[i] + " Path", value);
        value = std::clamp(value, 0.0, static_cast<double>(kMaxAltPercent));
        s.altPathPercent[i] = single(value);
    }
    showPathTable(st);
}

}  // namespace

// The first matching record wins. On false the caller's path text is left untouched.
bool findPath(const Station& st, std::string_view name, std::string& path) {
    const std::string key = left(name, 2);
    if (key.empty()) return false;
    for (int i = 1; i <= kPathRecords; ++i) {
        const std::string& rec = st.settings.digiPaths[i];
        if (holdsPath(rec) && left(rec, 2) == key) {
            path = pathOf(rec);
            return true;
        }
    }
    return false;
}

std::string& pendingPath(Station& st) {
    // A flag is needed because an empty pending path is valid: it is the direct path.
    if (!st.xmit.pendingPathSet) {
        st.xmit.pendingPath = st.settings.unprotoPath;
        st.xmit.pendingPathSet = true;
    }
    return st.xmit.pendingPath;
}

bool lookupPath(Station& st, std::string_view name) {
    std::string path;
    if (!findPath(st, name, path)) return false;
    pendingPath(st) = path;
    changeTncPath(st);
    return true;
}

// Compares the pending path with the path in force and talks to the TNC only when they differ, so
// calling it again costs nothing. The path in force is shared with reloadBeaconText, which sets it
// after writing the standard path itself.
void changeTncPath(Station& st) {
    std::string& inForce = pathInForce(st);
    const std::string pending = pendingPath(st);
    if (pending == inForce) return;
    if (!tncSerial(st)) {
        // No TNC to tell: the path simply holds from now on.
        inForce = pending;
        return;
    }
    // The guard: a path change waits until 5 seconds have passed since the
    // last line went to the TNC. The loop is bounded so that a clock moved
    // back cannot hold the station.
    double waited = 0;
    bool shown = false;
    for (;;) {
        const double e = elapsedSince(st, st.tnc.lastTransmit);
        if (e > kPathChangeGuard || e < -kPathChangeGuard || waited > kPathChangeGuard + 1) break;
        if (!shown) {
            showTopRight(st, "Pause, changing DIGI ", 9);
            shown = true;
        }
        // A pause: it lasts to the guard's end, a second at most at a time.
        const double pause =
            std::min(secondsToLimit(st, st.tnc.lastTransmit, kPathChangeGuard) + kPastThreshold,
                     Platform::kLongestIdle);
        st.platform.wait(pause);
        waited += pause;
        // A quit request ends only the waiting; the path change below is still written.
        if (st.platform.pump.quitRequested()) break;
    }
    showTopRight(st, "", 0);

    tncWrite(st, std::string(1, kCommandMode));
    tncPause(st, 0.1);
    tncWrite(st, st.tnc.unprotoWord + pending);
    tncPause(st, 0.05);
    // Adds 5 ms per character of the path, so 20 characters wait a further 0.1 second before
    // "conv" follows.
    tncPause(st, static_cast<double>(pending.size()) * 0.005);
    tncWrite(st, "conv");
    tncPause(st, 0.05);
    // Recorded without reading a reply: later comparisons rest on what was written, not on what
    // the TNC confirmed.
    pathInForce(st) = pending;
    tncPause(st, 0.1);
    flushTnc(st);
}

void SetDigiPath(Station& st, int mode) {
    Settings& s = st.settings;
    if (mode == 1) {
        // Pending goes back to the standard path first, otherwise an alternate from the previous
        // report would stay. Nothing is written yet, so an alternate that is already in force and
        // drawn again causes no TNC traffic.
        pendingPath(st) = s.unprotoPath;
        for (int i = 1; i <= 3; ++i) {
            const double r = st.random.next();
            // At 25 percent a draw above 0.75 selects the path; at 0 percent the draw would have
            // to exceed 1. The three draws are independent, and a later success replaces an
            // earlier one.
            if (1.0 - s.altPathPercent[i] / 100.0 < r) lookupPath(st, s.altPathKeys[i]);
        }
    }
    // Needed when no alternate was found, and in mode 0; after a successful lookup the paths
    // already agree and it returns at once.
    changeTncPath(st);
    if (!st.exec.dozing) drawStatusBar(st);
}

// Alternates of 10, 20 and 0 percent leave 70 for the standard path.
float standardPathPercent(const Station& st) {
    const Settings& s = st.settings;
    return single(100.0 - s.altPathPercent[1] - s.altPathPercent[2] - s.altPathPercent[3]);
}

std::string digiPathPrompt(const Station& st) {
    std::string prompt = "Enter/List/Save/Del/Alt,";
    for (int i = 1; i <= kPathRecords; ++i) {
        if (i > 1) prompt += ",";
        // A deleted record shows as "*" and an empty one as a blank, so the prompt keeps twelve
        // places.
        prompt += " " + recordName(st.settings.digiPaths[i]);
    }
    return prompt;
}

void digiPathCommand(Station& st) { DigiPathMenu(st, askLine(st, digiPathPrompt(st))); }

void showPathTable(Station& st) {
    Settings& s = st.settings;
    Display& d = st.platform.display;
    // Refreshed on each drawing, because the alternates may have changed since and the loop below
    // prints entry 0 like the others.
    s.altPathPercent[0] = standardPathPercent(st);
    clearScreen(st);
    st.exec.currentPage = page::kDigiPaths;
    d.line(0, 0, 639, 2.3 * st.exec.geo.h, 9, LineForm::BoxFill);
    printAt(st, 2, 3, " DIGIPEATER PATHS SAVED ");
    printAt(st, 2, 58, " AltPATH Usage (%) ");
    for (int i = 1; i <= kPathRecords; ++i) {
        const std::string& rec = s.digiPaths[i];
        // Padding to 57 columns puts the percentages at column 58, under their heading.
        std::string line = fit(rec, 57);
        if (!isFree(rec)) {
            for (int j = 0; j <= 3; ++j)
                if (!s.altPathKeys[j].empty() && s.altPathKeys[j] == left(rec, 2))
                    line += printNum(s.altPathPercent[j]);
        }
        printAt(st, 3 + i, 1, rtrim(line));
    }
}

void DigiPathMenu(Station& st, std::string_view answer) {
    // The single-letter commands cannot hide a saved path, as savePath insists on two-character
    // names.
    const std::string a = upper(answer);
    if (a.empty() || a == "E") return;
    if (a == "D") {
        showPathTable(st);
        deletePath(st);
    } else if (a == "S") {
        showPathTable(st);
        savePath(st);
    } else if (a == "L") {
        showPathTable(st);
    } else if (a == "A") {
        showPathTable(st);
        editAlternates(st);
    } else {
        std::string path;
        // Looked up by its first two characters, whatever its length.
        if (findPath(st, a, path)) {
            // Puts the path on the TNC now. Storing it as the standard path as well makes the next
            // mode 1 choice start from it, and key 0 ties its table row to the standard
            // percentage.
            lookupPath(st, a);
            st.settings.unprotoPath = path;
            st.settings.altPathKeys[0] = left(a, 2);
        } else {
            showBottom(st, kNotFound, 12);
            toneSignal(st, kToneRefusal);
            // The menu's end clears the bottom row: give the operator time to read it.
            st.platform.wait(3);
        }
    }
}

void pingCommand(Station& st) {
    // Mode 0 makes no new draw, so the ping takes the path that is already pending.
    SetDigiPath(st, 0);
    SendToTnc(st, kSendSingle, "Ping!");
}

}  // namespace zelt
