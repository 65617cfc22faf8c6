// The WX, JUST and HELP menus.
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Help.h"
#include "exec/Menus.h"
#include "exec/Screen.h"
#include "exec/TextViewer.h"
#include "instruments/WeatherCommands.h"
#include "maps/MapRender.h"
#include "maps/SymbolChart.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "stations/ListPages.h"
#include "xmit/SendToTnc.h"

namespace zelt {

namespace {


// Shared because justMenu asks it a second time after Print has obtained its destination.
constexpr const char* kJustPrompt =
    "JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX";

}  // namespace

// Returns true only when a display setting was changed. An unknown or empty key returns false, and
// WxMenu hands the result straight to its caller.
bool wxDisplaysMenu(Station& st) {
    Settings& s = st.settings;
    const std::string k = askKey(st, "WX DISPLAYS:  JustWXalways, Calls, Baro, Temps, Winds");
    if (k == "J")
        flip(s.justWxAlways);
    else if (k == "C")
        s.wxLabelMode = 0;
    else if (k == "W")
        s.wxLabelMode = 1;
    else if (k == "T")
        s.wxLabelMode = 9;
    else if (k == "B")
        s.wxLabelMode = 8;
    else
        return false;
    return true;
}

// Returns true when a label or unit setting was changed, which happens through the Displays
// submenu or Metric. The other commands return false, the log toggle among them, because it
// redraws the status bar itself.
bool WxMenu(Station& st) {
    Settings& s = st.settings;
    const std::string k =
        askKey(st, "WX:  Alarms, Displays>, Enter, GetMETAR, Log, Metric, Query, Windflow");
    if (k == "A") {
        WxAlarms(st);
    } else if (k == "D") {
        return wxDisplaysMenu(st);
    } else if (k == "E") {
        // Manual entry is available only while lock mode is off.
        if (s.lockMode == 0) WxManual(st);
    } else if (k == "G") {
        MetarImport(st);
    } else if (k == "L") {
        flip(s.wxLogging);
        drawStatusBar(st);  // "|LogW" on the first status row
    } else if (k == "M") {
        flip(s.metric);
        return true;
    } else if (k == "Q") {
        SendToTnc(st, kSendSingle, "?WX?");
    } else if (k == "W") {
        WindFlow(st);
    }
    return false;
}

// Picks which stations are listed or drawn. Print first asks for a destination and then for the
// selection, so the second key decides what is printed. The selection lives in two places that
// must agree: justSelection says whether it applies, justFilter says what it matches.
void justMenu(Station& st) {
    ExecState& e = st.exec;
    // "O" stands for output to the screen and is tested again at the end. Any other value is a
    // file or printer name and forces a listing, whichever page is showing.
    std::string target = "O";
    std::string k = askKey(st, kJustPrompt);
    if (k == "P") {
        target = askLine(st, "Print to <filename> or [LPT1]");
        if (target.empty()) target = "LPT1";
        k = askKey(st, kJustPrompt);
    }
    // This return comes before the selection is reset, so leaving the menu or pressing a wrong key
    // keeps the selection in force. A second "P" is not in the list and ends here too.
    if (k.empty() || instr("ACDLMNOSW", k) == 0) return;

    // Every JUST command starts from the selection off.
    e.justSelection = false;
    std::string& filter = st.tables.justFilter;
    switch (k[0]) {
        case 'A': filter.clear(); break;
        case 'C':
            e.justSelection = true;
            e.lastKey = "*";  // every entry drawn, callsigns only for the marked ones
            break;
        case 'S': e.justSelection = true; break;
        case 'O': {
            // With no symbol chosen the old filter text stays but the selection remains off, and
            // the page is still redrawn.
            const std::string symbol = chooseSymbolByName(st);
            if (!symbol.empty()) {
                filter = symbol;
                e.justSelection = true;
            }
            break;
        }
        default:  // D, L, M, N, W
            // The filter text is the key behind a fixed prefix, so "M" gives "DoM". Code that
            // reads justFilter depends on this form.
            filter = "Do" + k;
            e.justSelection = true;
            // Latest also switches fading on. The other choices do not switch it off again.
            if (k == "L") e.sw.fading = true;
            break;
    }
    if (target != "O" || e.currentPage.starts_with(page::kPositions))
        listJust(st, target);
    else
        redrawMap(st);
}

// Shows the names that fit on one screen, then asks for a file. Names beyond the last row are left
// out of the list but can still be typed.
void readmeFiles(Station& st) {
    Display& d = st.platform.display;
    st.exec.currentPage = page::kOther;
    clearScreen(st);
    d.locate(1, 1);
    d.printLine("The following TXT files are available in the ZELT\\README directory.  You may");
    d.printLine("select any of these files to review and use the PageDOWN and the DOWN arrow");
    d.printLine("keys to scan through the file.  Although you can scan forward at will, you");
    d.printLine("cannot scan backward but one full page.");
    d.printLine("");
    const std::vector<std::string> names = st.platform.files.list("README\\*.*");
    // Keeps the bottom rows free for the question that follows. The row is tested before each name
    // is printed, so the loop stops once the cursor has passed this one.
    const int lastRow = st.exec.geo.rows - 4;
    int column = 0;
    for (const std::string& name : names) {
        if (d.cursorRow() > lastRow) break;
        d.print(fit(name, 16));
        // Five names of 16 columns fill an 80-column row, then a new one is started.
        if (++column == 5) {
            column = 0;
            d.printLine("");
        }
    }
    const std::string name = askLine(st, "Enter filename (or END)");
    if (name.empty() || name == "END") return;
    // A leading backslash marks a path from the root of the drive, which goes to the viewer
    // unchanged. Other names are opened in the README mode.
    if (name[0] == '\\')
        viewTextFile(st, name, kViewUnchanged);
    else
        viewTextFile(st, name, kViewReadme);
}

// Each choice records its page in currentPage before drawing, so the rest of the program knows
// that the map is no longer on view. Files leaves this to readmeFiles.
void helpMenu(Station& st) {
    const std::string k = askKey(st, "HELPs:  Digi, Files, Help, NEW, Symbols");
    if (k == "D") {
        st.exec.currentPage = page::kPaths;
        viewTextFile(st, "UNPROTO.sys", kViewSystem);
        drawStatusRow2(st);
    } else if (k == "F") {
        readmeFiles(st);
    } else if (k == "H") {
        st.exec.currentPage = page::kHelp;
        showHelp(st);
    } else if (k == "N") {
        st.exec.currentPage = page::kHelpNew;
        showNewUserHelp(st);
        viewTextFile(st, "SUMMARY.sys", kViewSystem);
    } else if (k == "S") {
        st.exec.currentPage = page::kOther;
        clearScreen(st);
        showSymbolChart(st);
    }
}

}  // namespace zelt
