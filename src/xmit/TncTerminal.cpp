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
#include "platform/SerialPort.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr double kKeyPoll = 0.02;
const std::string kAltX = std::string("\0-", 2);
const std::string kF8 = std::string("\0B", 2);  // F8: code 0 + code 66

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

}  // namespace

void tncTerminal(Station& st, std::string_view key, std::string_view firstLine) {
    if (st.settings.tncPortEnabled == 0) return;
    Display& d = st.platform.display;
    st.trap.location = "TNCcomms";
    const bool toGps = key == "G";
    if (toGps) hspSwitch(st, true);

    const bool connected = firstLine.starts_with("*** CONN");
    if (connected) sendMorse(st, "QRV");
    if (connected || firstLine.starts_with("Entering")) {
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

    tncPause(st, 0.01);
    st.tnc.lineBuffer.clear();
    if (SerialPort* port = tncSerial(st)) {
        port->poll();
        port->discard();
    }
    const int fg = d.foreground(), bg = d.background();
    const bool colourMode = st.exec.graphicsMode == 8 || st.exec.graphicsMode == 9;
    if (colourMode) d.setColour(15, 1);
    const double idleLimit = 120 + 120 * (st.settings.hfMode != 0 ? 2 : 1);
    double deadline = st.platform.clock.seconds() + idleLimit;
    d.locate(1, 1);

    bool altX = false;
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
            if (st.platform.pump.quitRequested()) break;
            if (elapsedSince(deadline, st.platform.clock.seconds()) > 0) break;
            st.platform.wait(kKeyPoll);
            continue;
        }
        deadline = st.platform.clock.seconds() + idleLimit;
        if (k == kAltX) {
            altX = true;
            break;
        }
        if (k.size() == 1 && k[0] == kEsc) break;
        if (k == kF8) {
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

    if (colourMode) d.setColour(fg, bg);
    if (!altX) {
        tncWrite(st, std::string(1, kCommandMode));
        tncPause(st, 0.1);
        tncCommand(st, "Echo OFF");
        tncCommand(st, "FLOW off");
        tncCommand(st, "MCON off");
        tncCommand(st, "D");
        tncCommand(st, "CONV");
    }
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

    int outRow = 1, outCol = 1;  // where port output goes on, above the typing row
    int typeCol = 1;             // next column of the typed line on the last row
    bool typing = false;
    char last = 0;
    for (;;) {
        SerialPort* port = secondSerial(st);
        if (!typing && port) {
            int n = port->waiting();
            if (n > 0) {
                std::string text = port->read(static_cast<std::size_t>(n));
                for (char c : text) {
                    if (c == '\n' && last == '\r') {
                        last = c;
                        continue;
                    }
                    last = c;
                    if (c == '\r' || c == '\n' || outCol > 80) {
                        outCol = 1;
                        if (++outRow > rows - 1) outRow = 1;
                        d.locate(outRow, 1);
                        d.print(std::string(80, ' '));
                        if (c == '\r' || c == '\n') continue;
                    }
                    d.locate(outRow, outCol++);
                    d.print(std::string(1, c));
                }
            }
        }
        std::string k = st.platform.keyboard.readKey();
        if (k.empty()) {
            if (st.platform.pump.quitRequested()) break;
            st.platform.wait(kKeyPoll);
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
