#include "exec/Screen.h"

#include <algorithm>
#include <cmath>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/DemoScript.h"
#include "exec/ErrorTrap.h"
#include "exec/TimeStamps.h"
#include "instruments/InstrumentActivity.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"
#include "platform/DosKeys.h"
#include "platform/SerialPort.h"

namespace zelt {

namespace {

constexpr double kKeyTimeoutSeconds = 30;
constexpr int kMaxAnswer = 255;

Display& disp(Station& st) { return st.platform.display; }

// The operator closed the window or stopped the program while a question
// waited: the station ends as ESC at the quit question does.
void endIfQuitRequested(Station& st) {
    if (st.platform.pump.quitRequested()) throw EndProgram{0};
}


// Prints the message cut or padded to the width at row, column.
void printField(Station& st, int row, int col, std::string_view message, int width) {
    Display& d = disp(st);
    d.locate(row, col);
    d.print(fit(message, width));
}

void drawFrame(Station& st, const ScreenGeometry::Frame& f, int colour) {
    frameArea(st, f.x1, f.y1, f.x2, f.y2, colour);
}

// One key from the keyboard, an ordinary key upper-cased; empty when none is
// waiting.
std::string readUpperKey(Station& st) {
    return doskey::upperKey(st.platform.keyboard.readKey());
}

void discardWeatherPort(Station& st) {
    if (st.settings.wxStationType == 0) return;
    int port = st.tnc.secondPort;
    if (port >= 1 && port <= 4) st.platform.ports.port(port).discard();
}

// Waits for a key, at most 30 seconds: "" for ENTER, nothing after the time-out.
std::optional<std::string> waitKeyOrTimeOut(Station& st) {
    const double start = st.platform.clock.seconds();
    std::string k;
    for (;;) {
        k = readUpperKey(st);
        if (!k.empty()) break;
        discardWeatherPort(st);
        if (elapsedSince(st, start) >= kKeyTimeoutSeconds) {
            st.exec.lastKey.clear();
            return std::nullopt;
        }
        endIfQuitRequested(st);
        // A key, a byte on the weather port or the time limit ends the sleep.
        st.platform.idle(secondsToLimit(st, start, kKeyTimeoutSeconds));
    }
    if (k == "\r") k.clear();
    st.exec.lastKey = k;
    return k;
}

// Line input on the prompt row from the column after "? ": echoes what is
// typed, BACKSPACE removes the last character, ESC empties the line, ENTER ends.
std::string readAnswerLine(Station& st, int row, int col, std::string_view initial = "") {
    Display& d = disp(st);
    std::string answer(initial);
    // Columns up to 79 hold the echo, so that printing never wraps the row.
    int width = std::max(1, 80 - col);
    auto echo = [&]() {
        const std::string_view shown = rightView(answer, width - 1);
        d.locate(row, col);
        d.print(fit(shown, width));
        d.locate(row, col + static_cast<int>(shown.size()));
    };
    echo();
    for (;;) {
        std::string k = st.platform.keyboard.readKey();
        if (k.empty()) {
            endIfQuitRequested(st);
            st.platform.idle(Platform::kLongestIdle);  // until the next key
            continue;
        }
        if (k.size() > 1) continue;  // extended keys do not edit the line
        char c = k[0];
        if (c == '\r' || c == '\n') break;
        if (c == '\b' || c == 127) {
            if (!answer.empty()) answer.pop_back();
        } else if (c == 27) {
            answer.clear();
        } else if (static_cast<unsigned char>(c) >= 32 &&
                   answer.size() < static_cast<size_t>(kMaxAnswer)) {
            answer.push_back(c);
        }
        echo();
    }
    return answer;
}

std::string aliasInUse(const Settings& s) { return on(s.hfMode) ? s.hfAlias : s.vhfAlias; }

}  // namespace

void frameArea(Station& st, double x1, double y1, double x2, double y2, int colour) {
    disp(st).line(x1, y1, x2, y2, colour, LineForm::Box);
}

void computeGeometry(Station& st) { st.exec.geo.set(st.exec.textRows, st.exec.rowHeight); }

// ---- message fields ----

void showTop(Station& st, std::string_view message, int colour) {
    if (st.exec.dozing) return;
    printField(st, 1, 12, message, 43);
    if (colour != 0) drawFrame(st, st.exec.geo.top, colour);
}

void showTopRight(Station& st, std::string_view message, int colour) {
    if (st.exec.dozing) return;
    printField(st, 1, 61, message, 20);
    drawFrame(st, st.exec.geo.topRight, colour);
}

void showRow2(Station& st, std::string_view message, int colour) {
    printField(st, 2, 54, message, 27);
    drawFrame(st, st.exec.geo.row2, colour);
}

void showRow2Status(Station& st, std::string_view message, int colour) {
    if (st.exec.dozing) return;
    printField(st, st.exec.geo.statusRow2, 1, message, 80);
    drawFrame(st, st.exec.geo.status2, colour);
}

void showBottom(Station& st, std::string_view message, int colour) {
    printField(st, st.exec.geo.bottomRow, 1, message, 80);
    drawFrame(st, st.exec.geo.bottom, colour);
}

// ---- questions ----

std::string askLine(Station& st, std::string_view prompt, double& value,
                    std::string_view initial) {
    Display& d = disp(st);
    const ScreenGeometry& g = st.exec.geo;
    printField(st, g.promptRow, 1, "", 80);
    // The prompt keeps two columns for "? " and at least one for the answer.
    std::string shown = " " + std::string(prompt);
    d.locate(g.promptRow, 1);
    d.print(left(shown, 77));
    drawFrame(st, g.prompt, 14);
    if (initial == "X") return "X";

    d.print("? ");
    std::string answer;
    if (auto scripted = scriptAnswerLine(st)) {
        answer = *scripted == "~" ? std::string() : *scripted;
    } else {
        answer = readAnswerLine(st, g.promptRow, d.cursorCol());
    }
    if (!answer.empty()) {
        answer = upper(answer);
        value = val(answer);
    }
    st.exec.lastAnswer = answer;

    printField(st, g.promptRow, 1, "", 80);
    drawFrame(st, g.prompt, st.exec.textBg);
    return answer;
}

std::string askLine(Station& st, std::string_view prompt) {
    double value = 0;
    return askLine(st, prompt, value);
}

std::string askLineAt(Station& st, int row, int col, std::string_view initial) {
    if (auto scripted = scriptAnswerLine(st)) {
        std::string answer(initial);
        if (*scripted != "~") answer += *scripted;
        printAt(st, row, col, answer);
        return answer;
    }
    return readAnswerLine(st, row, col, initial);
}

std::string askKey(Station& st, std::string_view prompt) {
    return askKeyOrTimeOut(st, prompt).value_or("");
}

std::optional<std::string> askKeyOrTimeOut(Station& st, std::string_view prompt) {
    std::string text = prompt == "H" ? std::string("Hit any key to continue...")
                                     : std::string(prompt);
    showBottom(st, " " + text + " ? _", 14);
    std::optional<std::string> answer;
    if (auto scripted = scriptAnswerKey(st)) {
        answer = upper(left(*scripted, 1));
        st.exec.lastKey = *answer;
    } else {
        answer = waitKeyOrTimeOut(st);
    }
    showBottom(st, "", 0);
    return answer;
}

std::string waitKey(Station& st) { return waitKeyOrTimeOut(st).value_or(""); }

// ---- screen ----

void leaveDoze(Station& st) {
    Display& d = disp(st);
    d.leaveTextMode();
    st.exec.dozing = false;
    if (d.setMode(st.exec.graphicsMode) != 0) trapError(st, doserr::kIllegalCall);
    if (st.exec.textRows != 25 && d.setTextLayout(st.exec.textRows) != 0) trapError(st, doserr::kIllegalCall);
    if (st.exec.graphicsMode == 9) d.setPalette(6, 6);
    d.setColour(st.exec.textFg, st.exec.textBg);
}

void printAt(Station& st, int row, int col, std::string_view text) {
    Display& d = st.platform.display;
    if (row < 1 || row > d.textRows()) return;
    d.locate(row, std::clamp(col, 1, 80));
    d.print(text);
}

void clearScreen(Station& st) {
    Display& d = disp(st);
    if (st.exec.dozing) leaveDoze(st);
    if (st.exec.secondPageAvailable) {
        d.setPages(0, d.visiblePage());
        st.exec.visiblePage = 0;
    }
    d.clear();
    if (st.exec.secondPageAvailable) d.setPages(0, 0);
}

// The map is drawn on page 1 and shown from there, so that leaving a text page
// (drawn on page 0) for the map can show the map again at once while it is
// unchanged.
void clearMapPage(Station& st) {
    Display& d = disp(st);
    if (!st.exec.secondPageAvailable) {
        clearScreen(st);
        return;
    }
    if (st.exec.dozing) leaveDoze(st);
    d.setPages(1, 1);
    st.exec.visiblePage = 1;
    d.clear();
}

void setTextRows(Station& st) {
    Display& d = disp(st);
    ExecState& e = st.exec;
    if (d.setTextLayout(e.textRows) != 0) {
        // Refused: the geometry follows the layout the display kept, before
        // the trap has its say.
        e.textRows = d.textRows();
        e.rowHeight = static_cast<int>((e.textRows == 25 ? 14 : 8) * e.yAspect);
        computeGeometry(st);
        trapError(st, doserr::kIllegalCall);
    }
    computeGeometry(st);
    if (st.exec.graphicsMode == 9) d.setPalette(6, 6);
    d.locate(15, 10);
    if (st.exec.textRows == 43)
        d.print("HIGH RESOLUTION 43 LINE MODE.  Hit any ZELT command to continue...");
    else
        d.print("LOW res 25 line mode.  Hit any ZELT command to continue...");
}

// ---- status bar ----

namespace {

// The DF unit in use.
std::string dfField(const Settings& s, const InstrumentActivity& act) {
    if (s.dfUnitType == 55 && on(act.df)) return " DFS ";
    if (s.dfUnitType == 66 && on(act.df)) return " DFj ";
    return std::string(5, ' ');
}

// What the ports serve; the last candidate that applies wins, in capitals
// while an instrument is active.
std::string portsField(Station& st, const InstrumentActivity& act) {
    const Settings& s = st.settings;
    std::string f = "| TNC ";
    if (s.tncType == -1) f = "| AEA ";
    if (s.tncType == 3) f = "| KAN ";
    if (s.tncType == 9) f = "| pco ";
    if (on(s.wxStationType)) f = "| wx  ";
    if (s.wxStationType < -3) f = "| dvs ";
    if (on(s.dfEnabled)) f = "| df  ";
    if (on(s.spmMode)) f = "| spm ";
    if (on(s.hspMode)) f = "| hsp ";
    if (s.tncType == 9 && on(s.hspMode)) f = "| PCO ";
    if (on(s.gpsEnabled)) f = "| gps ";
    if (on(s.streetsMode)) f = "|strts";
    if (on(s.arnavMode)) f = "|arnav";
    if (on(s.nmeaOutput)) f = "|G-OUT";
    if (on(s.nmeaAllOut)) f = "|G-ALL";
    if (on(act.gps) || on(act.df) || on(act.wx) || on(act.streets) || on(act.arnav))
        f = upper(f);
    if (st.exec.sw.gpsInputOff) f = "| OFF ";
    return fit(f, 6);
}

// Baud rate and time zone, or a mode that overrides them.
std::string baudField(const Settings& s) {
    std::string f = "| " + s.tncBaud + padLeft(numText(s.timeZone), 4);
    if (on(s.screenSaver)) f = "| SCRNSVR ";
    // Right-aligned without the sign blank, so that four digits fit.
    if (on(s.groundLevelFt)) f = "| AGL=" + padLeft(numText(s.groundLevelFt), 4);
    if (on(s.redraw)) f = "| REDRAW  ";
    if (on(s.lockMode)) f = "| LOCKED  ";
    return fit(f, 10);
}

// The HF gate, or the NMEA sentence taken from a GPS.
std::string sentenceField(const Settings& s) {
    if (on(s.hfGate)) return "|GFL";
    if (on(s.gpsEnabled) || on(s.spmMode)) {
        if (s.nmeaSentence < 0) return "|RMC";
        if (s.nmeaSentence > 0) return "|GGA";
    }
    return "|   ";
}

// The filters.
std::string filterField(Station& st) {
    if (st.exec.sw.directOnly) return "|DIRECT";
    if (on(st.settings.junkFilter)) return "| JUNK ";
    return "|filtrs";
}

// Alternate paths 1 to 3 with their percentages.
std::string altPathsField(const Settings& s) {
    std::string f;
    for (int i = 1; i <= 3; ++i)
        f += "|" + s.altPathKeys[i] + right(strNum(s.altPathPercent[i]), 2);
    return fit(f, 15);
}

}  // namespace

std::string statusRow1(Station& st) {
    const Settings& s = st.settings;
    const InstrumentActivity act = instrumentActivity(st);
    std::string row = dfField(s, act);
    row += portsField(st, act);
    row += baudField(s);
    // Weather logging, or the CW speed.
    row += fit(on(s.wxLogging) ? std::string("|LogW") : "|" + printNum(s.cwSpeedWpm), 5);
    row += fit(sentenceField(s), 4);
    row += fit(filterField(st), 7);
    // Instrument refresh and transmit periods.
    row += fit("|" + right(strNum(s.instrumentRefreshSecs) + "/" + numText(s.instrumentXmitSecs), 7),
               8);
    // DGPS, or the beeps.
    row += fit(on(s.dgps) ? "|DGPS" : on(s.beepsOff) ? "|beep" : "|BEEP", 5);
    // The digipeater alias in use.
    row += fit("|MYA " + left(aliasInUse(s), 5), 10);
    row += altPathsField(s);
    // The map list's extension.
    row += fit("|" + mid(s.mapListName, 9, 3), 4);
    return row;
}

std::string statusRow2(Station& st) {
    const Settings& s = st.settings;
    const ExecSwitches& sw = st.exec.sw;
    if (!on(s.tncPortEnabled)) st.exec.transmitEnabled = false;
    std::string row;
    row += st.exec.transmitEnabled ? " XMT " : " xmt ";
    row += sw.qrt ? "| QRT " : on(s.logEnabled) ? "| LOG " : "| log ";
    row += sw.uplinks ? "| UP " : "| up ";
    row += on(s.deadReckoning) ? "| DR " : "| dr ";
    row += on(s.dxFreq) ? "|FREQ" : st.exec.sw.cwEnabled ? "| CW " : "| cw ";
    row += st.exec.sw.positionFilter ? "|pfl" : "|PFL";
    if (on(s.dxMode))
        row += "| *DX* ";
    else if (on(s.spaceFormat) || !on(s.otherFilter) || sw.meteorScatter)
        row += "| OTHR ";
    else if (sw.specialMode)
        row += "|*SPCL*";
    else
        row += "| BCNS ";
    row += on(s.twoPort) ? "| 2*" : "|   ";
    row += on(s.hfMode) ? "HF  " : "VHF ";
    row += sw.fading ? "|FADE" : "|fade";
    row += "|" + fit(mid(s.unprotoPath, 2, 28), 28);
    return row;
}

void drawStatusRow2(Station& st) {
    std::string row = statusRow2(st);
    if (st.exec.dozing) return;
    printField(st, st.exec.geo.statusRow2, 1, row, 79);
    drawFrame(st, st.exec.geo.status2, 12);
}

void drawStatusBar(Station& st) {
    printField(st, st.exec.geo.promptRow, 1, statusRow1(st), 79);
    drawStatusRow2(st);
    drawFrame(st, st.exec.geo.prompt, 12);
}

void showMenuBar(Station& st) {
    showBottom(st, " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ",
               12);
}

// ---- list pages ----

int showPageCounter(Station& st, int& first, int count) {
    Display& d = disp(st);
    if (first > count) first = 0;
    if (first < 0) first = 16 * (count / 16);
    int last = std::min(first + 16, count);
    if (count > 16) {
        d.locate(5, 71);
        d.print("Pg" + printNum((first + 14) / 16 + 1) + "of" + printNum(count / 16 + 1));
    }
    d.locate(6, 1);
    return last;
}

void showPageFooter(Station& st, int colour, bool hint) {
    const double h = st.exec.geo.h;
    const int rows = st.exec.geo.rows;
    if (rows == 43) frameArea(st, 0, 0, 639, 22.5 * h, colour);
    if (hint) {
        printField(st, rows - 1, 1, " Move cursor down and hit ENTER for more options. ", 50);
        frameArea(st, 0, h * (rows - 2), 639, h * (rows - 1), colour);
    }
    showMenuBar(st);
}

}  // namespace zelt
