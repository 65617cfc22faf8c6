// Terminal modes: the operator at the TNC's keyboard, or at the instrument port.
#include "xmit/TncTerminal.h"

#include <algorithm>
#include <string>

#include "alerts/Alerts.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsInput.h"
#include "platform/Display.h"
#include "platform/DosKeys.h"
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr char kEsc = 27;
constexpr char kBackspace = 8;

// Prints port output on the terminal screen: a carriage return ends the line,
// the line feed after it is dropped (the display would end the line twice).
void printPortText(Display& d, const std::string& text, char& last) {
    std::string out;
    for (char c : text) {
        if (c == '\n' && last == '\r') {
            last = c;
            continue;
        }
        out += c == '\n' ? '\r' : c;
        last = c;
    }
    if (!out.empty()) d.print(out);
}

// A connect ("*** CONN...") or an "Entering ..." line from the TNC: the
// terminal screen opens with that line and the TNC is switched to talk.
void openTerminalScreen(Station& st, std::string_view firstLine) {
    Display& d = st.platform.display;
    const bool connected = firstLine.starts_with("*** CONN");
    if (connected) sendMorse(st, "QRV");
    if (!connected && !firstLine.starts_with("Entering")) return;
    tncWrite(st, std::string(1, kCommandMode));
    tncPause(st, 0.1);
    clearScreen(st);
    d.locate(1, 1);
    d.printLine(firstLine);
    d.printLine("");
    d.locate(3, 1);
    tncCommand(st, "FLOW on");
    tncCommand(st, "BK off");
    tncCommand(st, "Echo ON");
    if (connected) {
        tncPause(st, 0.2);
        tncCommand(st, "K");
    }
    showBottom(st,
               "***  ZELT is suspended.   Hit F8 to toggle HSP.   To restore   ZELT, hit ESC  ***",
               7);
}

// What the TNC sent before the terminal opened is dropped, but for the
// monitored lines, which the receive pass takes after the terminal.
void dropPendingTncInput(Station& st) {
    tncPause(st, 0.01);
    dropTncReplies(st);
}

// How the terminal ended: Alt-X, or closed (ESC, the idle limit, the end of
// the program).
enum class TerminalExit { Closed, AltX };

// Passes keys to the TNC and its output to the screen until ESC, Alt-X, the
// end of the program or two idle minutes (four on HF: the idle limit).
TerminalExit runTerminal(Station& st, double idleLimit) {
    Display& d = st.platform.display;
    const std::string altX = doskey::extended(doskey::altScan('X'));
    const std::string f8 = doskey::extended(doskey::kF1 + 7);
    double deadline = st.platform.clock.seconds() + idleLimit;
    bool backspaceTyped = false;
    char last = 0;
    for (;;) {
        if (SerialPort* port = tncSerial(st)) {
            int n = port->waiting();
            if (n > 0) {
                std::string text = port->read(static_cast<std::size_t>(n));
                // The TNC echoes a typed backspace with a lone "\".
                if (!(backspaceTyped && text == "\\")) printPortText(d, text, last);
                backspaceTyped = false;
            }
        }
        std::string k = st.platform.keyboard.readKey();
        if (k.empty()) {
            if (st.platform.pump.quitRequested()) return TerminalExit::Closed;
            if (elapsedSince(deadline, st.platform.clock.seconds()) > 0) return TerminalExit::Closed;
            // A key, the TNC's output or the idle limit ends the sleep.
            st.platform.idle(secondsToLimit(st, deadline, 0) + kPastThreshold);
            continue;
        }
        deadline = st.platform.clock.seconds() + idleLimit;
        if (k == altX) return TerminalExit::AltX;
        if (k.size() == 1 && k[0] == kEsc) return TerminalExit::Closed;
        if (k == f8) {
            hspSwitch(st, (tncModemControl(st) & kModemDtr) != 0);
            continue;
        }
        if (k.size() != 1) continue;  // other extended keys mean nothing to a TNC
        tncWrite(st, k);
        if (k[0] == kBackspace) {
            // Cursor left, blank, cursor left: the typed character is erased.
            d.print(std::string("\x1d \x1d"));
            backspaceTyped = true;
        }
    }
}

// The TNC back to the station's settings: echo, flow and connect messages
// off, disconnected, converse mode.
void closeTerminalSession(Station& st) {
    tncWrite(st, std::string(1, kCommandMode));
    tncPause(st, 0.1);
    tncCommand(st, "Echo OFF");
    tncCommand(st, "FLOW off");
    tncCommand(st, "MCON off");
    tncCommand(st, "D");
    tncCommand(st, "CONV");
}

// The instrument port's output on the rows above the typing row: each line
// blanks its row first, and the rows wrap round to the top.
struct PortScreen {
    int rows;         // text rows of the screen; the last is the typing row
    int row = 1;      // where the output goes on
    int col = 1;
    char last = 0;    // the character shown before, for a CR LF pair

    void show(Display& d, const std::string& text) {
        for (char c : text) {
            if (c == '\n' && last == '\r') {
                last = c;
                continue;
            }
            last = c;
            const bool lineEnd = c == '\r' || c == '\n';
            if (lineEnd || col > 80) {
                col = 1;
                if (++row > rows - 1) row = 1;
                d.locate(row, 1);
                d.print(std::string(80, ' '));
                if (lineEnd) continue;
            }
            d.locate(row, col++);
            d.print(std::string(1, c));
        }
    }
};

}  // namespace

void tncTerminal(Station& st, std::string_view key, std::string_view firstLine) {
    if (st.settings.tncPortEnabled == 0) return;
    Display& d = st.platform.display;
    st.trap.location = "TNCcomms";
    const bool toGps = key == "G";
    if (toGps) hspSwitch(st, true);

    openTerminalScreen(st, firstLine);
    dropPendingTncInput(st);
    const int fg = d.foreground(), bg = d.background();
    const bool colourMode = st.exec.graphicsMode == 8 || st.exec.graphicsMode == 9;
    if (colourMode) d.setColour(15, 1);
    d.locate(1, 1);
    const double idleLimit = 120 + 120 * (st.settings.hfMode != 0 ? 2 : 1);
    const TerminalExit exit = runTerminal(st, idleLimit);

    if (colourMode) d.setColour(fg, bg);
    // Alt-X leaves the TNC as the operator set it.
    if (exit != TerminalExit::AltX) closeTerminalSession(st);
    clearScreen(st);
    showBottom(st, "", 0);
    double dummy = 0;
    askLine(st, "ZELT HAS RESUMED PROCESSING... Enter next ZELT command...", dummy, "X");
    if (toGps) hspSwitch(st, false);
}

void portTerminal(Station& st) {
    Display& d = st.platform.display;
    const Settings& s = st.settings;
    if (s.gpsEnabled == 0 && s.wxStationType == 0 && s.dfEnabled == 0) {
        d.printLine("COMM port not activated for that device...");
        return;
    }
    const int rows = d.textRows();
    clearScreen(st);
    d.locate(rows, 41);
    d.print("[ ***  Hit ESC to return to ZELT *** ]");

    PortScreen screen{rows};
    int typeCol = 1;             // next column of the typed line on the last row
    bool typing = false;
    for (;;) {
        SerialPort* port = secondSerial(st);
        if (!typing && port) {
            int n = port->waiting();
            if (n > 0) screen.show(d, port->read(static_cast<std::size_t>(n)));
        }
        std::string k = st.platform.keyboard.readKey();
        if (k.empty()) {
            if (st.platform.pump.quitRequested()) break;
            st.platform.idle(Platform::kLongestIdle);  // a key or the port's output
            continue;
        }
        if (k.size() != 1) continue;
        if (k[0] == kEsc) break;
        if (!typing) {
            d.locate(rows, 1);
            d.print(std::string(40, ' '));
            typeCol = 1;
            typing = true;
        }
        if (port) port->write(k);
        if (k[0] == '\r') {
            if (port) port->write("\n");
            typing = false;
            continue;
        }
        if (typeCol <= 40) {
            d.locate(rows, typeCol++);
            d.print(k);
        }
    }
    clearScreen(st);
    d.locate(1, 1);
    d.print("Enter next ZELT command...");
}

}  // namespace zelt
