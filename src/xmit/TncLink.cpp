// The TNC link: ports, paced writes, reply lines, set-up, path query, clean-up.
#include "xmit/TncLink.h"

#include <algorithm>
#include <limits>
#include <cctype>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsInput.h"
#include "maps/Grids.h"
#include "platform/Display.h"
#include "platform/DosFiles.h"
#include "platform/SerialPort.h"
#include "xmit/OwnReports.h"

namespace zelt {

namespace {

constexpr double kReplyLimit = 1.0;      // seconds a reply line may take
constexpr std::size_t kLineCap = 4096;   // the TNC line buffer never grows beyond this

bool isAea(const Station& st) { return st.settings.tncType == -1; }

int baudOf(const std::string& text) {
    double v = val(text);
    if (!(v > 0) || v > 1e7) return 0;
    return static_cast<int>(v);
}

// Opens COMn at the baud text through the trap; returns the COM number or 0.
int openCom(Station& st, const std::string& portName, const std::string& baudText) {
    int n = comPortNumber(portName);
    if (n < 1 || n > 4) return 0;
    TrappedFile named(st, portName);
    const int baud = baudOf(baudText);
    if (retryTrapped(st, [&] { return st.platform.ports.open(n, baud); }) != 0) return 0;
    return n;
}

// Sends every line of a command file that does not begin with "*"; each is
// also printed on the bottom row. A missing file is reported by the trap.
void sendCommandFile(Station& st, const std::string& dosName) {
    InFile in;
    TrappedFile named(st, dosName);
    if (openTrapped(st, in, dosName) != 0) return;
    while (in.isOpen() && !in.eof()) {
        int rerr = 0;
        std::string line = in.readLine(rerr);
        if (rerr != 0) {
            trapError(st, rerr);
            break;
        }
        if (!line.empty() && line[0] == '*') continue;
        tncCommand(st, line);
        showBottom(st, line, 0);
    }
    in.close();
}

// The path query of the path editor: asks the TNC for its UNPROTO setting and
// takes the path from the reply.
void queryPath(Station& st) {
    // What the TNC sent before is dropped, but for the monitored lines: the
    // flush keeps them for the receive pass.
    flushTnc(st);
    tncCommand(st, "UN ");
    std::string reply = readTncReply(st);
    if (reply.size() < 8) reply = readTncReply(st);
    int p = instr(upper(reply), "VIA", 7);
    if (p > 0 && p - 1 >= 12 && p - 1 <= 20)
        st.settings.unprotoPath = mid(reply, p - 1);
    else
        st.settings.unprotoPath.clear();
    pathInForce(st) = st.settings.unprotoPath;
}

}  // namespace

SerialPort* tncSerial(Station& st) {
    int n = st.tnc.tncPort;
    if (n < 1 || n > 4) return nullptr;
    SerialPort& p = st.platform.ports.port(n);
    return p.isOpen() ? &p : nullptr;
}

SerialPort* secondSerial(Station& st) {
    int n = st.tnc.secondPort;
    if (n < 1 || n > 4) return nullptr;
    SerialPort& p = st.platform.ports.port(n);
    return p.isOpen() ? &p : nullptr;
}

std::string& pathInForce(Station& st) {
    if (!st.tnc.pathInForceSet) {
        st.tnc.pathInForce = st.settings.unprotoPath;
        st.tnc.pathInForceSet = true;
    }
    return st.tnc.pathInForce;
}

void openPorts(Station& st) {
    const double now = st.platform.clock.seconds();
    st.exec.homeView = {st.settings.centreLat, st.settings.centreLon, st.settings.range};
    setInstrumentRefreshTime(st, now - st.settings.instrumentRefreshSecs + 5);
    setNextStatusTime(st, now + 8);
    setNextPositTime(st, now + 2);

    // Each port is a step of its own: a port the trap gives up on (ENTER at
    // its OOOPS question) abandons that port only, never the other one.
    if (on(st.settings.tncPortEnabled)) {
        abandonOnRestart([&] {
            // The modem-control register addresses of the four COM ports.
            static constexpr int kRegister[5] = {0, 1020, 764, 1004, 748};
            int n = comPortNumber(st.settings.tncPortName);
            st.tnc.modemRegister = (n >= 1 && n <= 4) ? kRegister[n] : 0;
            st.tnc.tncPort = openCom(st, st.settings.tncPortName, st.settings.tncBaud);
            initTnc(st, true);
        });
    }
    if (on(st.settings.gpsEnabled) || on(st.settings.wxStationType) ||
        on(st.settings.dfEnabled) || on(st.settings.nmeaOutput)) {
        abandonOnRestart([&] {
            st.tnc.secondPort =
                openCom(st, st.settings.secondPortName, st.settings.secondPortBaud);
        });
    }
    if (st.exec.graphicsMode == 8 || st.exec.graphicsMode == 9) {
        st.platform.display.setColour(15, 0);
    }
    if (st.exec.newStation) {
        const ScreenGeometry& g = st.exec.geo;
        printAt(st, g.promptRow, 1,
                fit("** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA file **",
                    80));
        printAt(st, g.statusRow2, 1,
                fit("** Non-US stations should use text editor to center this map on your country **",
                    79));
        st.platform.display.line(0, g.prompt.y1, 639, g.status2.y2, 12, LineForm::Box);
    } else {
        drawStatusBar(st);
    }
}

void tncPause(Station& st, double& d) {
    if (d == 0.05) tncWrite(st, "\r");
    if (d < 0.1) {
        double factor = 2;
        if (st.settings.tncBaud == "2400") factor = 4;
        if (st.settings.tncBaud <= std::string("1200")) factor = 8;
        d *= factor;
    }
    if (st.settings.tncType == 8) d *= 2;
    // The pause counts from when the bytes have left the port: on a slow
    // line they take longer to go out than the pause lasts.
    if (SerialPort* port = tncSerial(st)) port->drain();
    st.platform.wait(d);
}

void tncPause(Station& st, double&& seconds) {
    double d = seconds;
    tncPause(st, d);
}

void tncWrite(Station& st, std::string_view bytes) {
    SerialPort* port = tncSerial(st);
    if (!port || bytes.empty()) return;
    retryTrapped(st, [&] { return port->write(bytes); });
}

void tncCommand(Station& st, std::string_view text) {
    tncWrite(st, text);
    tncPause(st, 0.05);
}

int tncWaiting(Station& st) {
    SerialPort* port = tncSerial(st);
    return port ? port->waiting() : 0;
}

int tncModemControl(Station& st) {
    SerialPort* port = tncSerial(st);
    // Without a TNC port nothing switches the line away from the TNC.
    return port ? port->modemControl() : (kModemDtr | kModemRts);
}

namespace {

// The TNC's command-mode prompt; it comes without a line end, so whatever the
// TNC sends next follows it on the same line.
constexpr std::string_view kPrompt = "cmd:";

// Takes what the serial driver holds for the port; an overflow of its
// receive buffer (69) or a vanished device (57) goes to the error trap.
void pollPort(Station& st, SerialPort& port) {
    int err = port.poll();
    if (err != 0) trapError(st, err);
}

// Leading characters below a blank are dropped, except that a leading STX
// (code 2) stays and stops the dropping.
void dropLeadingControls(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 32 && text[i] != 2) ++i;
    if (i > 0) text.erase(0, i);
}

// A line of the TNC's monitor format ("SOURCE>DEST...:text", perhaps behind
// a port prefix or a prompt): a ">" after its first character. Command
// replies and echoes ("cmd:", "UNPROTO ZELT VIA WIDE") have none; an echo
// taken for a monitored line only reaches the decoder, which ignores it.
bool looksMonitored(std::string_view line) { return line.find('>', 1) != std::string_view::npos; }

// Moves up to n waiting characters of the port into the line buffer. While
// the rest of an over-long line is being dropped, everything up to its
// carriage return is dropped; 1 second without characters also ends it.
void appendFromPort(Station& st, SerialPort& port, std::size_t n) {
    TncState& t = st.tnc;
    const std::string bytes = port.read(n);
    const double now = st.platform.clock.seconds();
    if (t.droppingOverlong && elapsedSince(t.lastByteTime, now) >= kReplyLimit)
        t.droppingOverlong = false;
    t.lastByteTime = now;
    std::string_view rest = bytes;
    if (t.droppingOverlong) {
        const std::size_t cr = rest.find('\r');
        if (cr == std::string_view::npos) return;
        rest.remove_prefix(cr + 1);
        t.droppingOverlong = false;
    }
    t.lineBuffer += rest;
}

// Fills the line buffer from the port up to its cap.
void fillLineBuffer(Station& st) {
    SerialPort* port = tncSerial(st);
    TncLineBuffer& buf = st.tnc.lineBuffer;
    while (port && buf.size() < kLineCap && port->waiting() > 0) {
        const std::size_t room = kLineCap - buf.size();
        appendFromPort(st, *port, std::min<std::size_t>(room, static_cast<std::size_t>(port->waiting())));
    }
}

// An over-long line leaves as its first kLineCap characters; the rest of it
// is dropped up to its carriage return, so that its tail is never taken for
// a line of its own.
void cutOverlongLine(Station& st, std::string& line) {
    TncLineBuffer& buf = st.tnc.lineBuffer;
    buf.take(line, kLineCap);
    std::string rest;
    if (!buf.takeLine(rest)) {
        buf.clear();
        st.tnc.droppingOverlong = true;
    }
}

// A line without its carriage return ends 1 second after its last character.
bool partialLineEnded(const Station& st) {
    const TncState& t = st.tnc;
    return !t.lineBuffer.empty() && !t.lineBuffer.hasLine() &&
           elapsedSince(t.lastByteTime, st.platform.clock.seconds()) >= kReplyLimit;
}

}  // namespace

double tncSecondsToPartialLineEnd(const Station& st) {
    const TncState& t = st.tnc;
    if (t.lineBuffer.empty() || t.lineBuffer.hasLine()) return std::numeric_limits<double>::infinity();
    const double e = elapsedSince(t.lastByteTime, st.platform.clock.seconds());
    return e >= kReplyLimit ? 0.0 : kReplyLimit - e;
}

namespace {

enum class Framed { Line, Partial };

// Frames the next line of the line buffer, reading the port meanwhile: the
// text before a carriage return, the head of an over-long line, or a line
// without its carriage return whose last character came 1 second ago. When
// the read's own second (from start) passes first, or the program is being
// closed, the partial line stays in the buffer and Partial is returned.
Framed frameLine(Station& st, std::string& line, double start) {
    TncLineBuffer& buf = st.tnc.lineBuffer;
    line.clear();
    if (SerialPort* port = tncSerial(st)) pollPort(st, *port);
    for (;;) {
        if (buf.takeLine(line)) break;
        if (buf.size() >= kLineCap) {
            cutOverlongLine(st, line);
            break;
        }
        SerialPort* port = tncSerial(st);
        if (port && port->waiting() > 0) {
            fillLineBuffer(st);
            continue;
        }
        if (partialLineEnded(st)) {
            buf.take(line, buf.size());
            break;
        }
        if (elapsedSince(start, st.platform.clock.seconds()) >= kReplyLimit) return Framed::Partial;
        // The next byte, the read's own second or the end of a partial line
        // ends the sleep.
        st.platform.idle(std::min(secondsToLimit(st, start, kReplyLimit),
                                  tncSecondsToPartialLineEnd(st)));
        if (st.platform.pump.quitRequested()) return Framed::Partial;
    }
    dropLeadingControls(line);
    return Framed::Line;
}

// A prompt at the front of the line buffer (after line ends) is taken as a
// reply of its own.
bool takePrompt(TncLineBuffer& buf, std::string& reply) {
    const std::string_view v = buf.view();
    std::size_t i = 0;
    while (i < v.size() && static_cast<unsigned char>(v[i]) < 32) ++i;
    if (!v.substr(i).starts_with(kPrompt)) return false;
    buf.take(reply, i + kPrompt.size());
    dropLeadingControls(reply);
    return true;
}

// A monitored line glued onto a prompt ("cmd:N0ABC>ZELT:...") is kept for
// the receive pass and the reply is the prompt.
bool splitPrompt(Station& st, std::string& reply) {
    if (!reply.starts_with(kPrompt) || reply.size() == kPrompt.size()) return false;
    const std::string_view rest = std::string_view(reply).substr(kPrompt.size());
    if (!looksMonitored(rest)) return false;
    st.tnc.heldLines.emplace_back(rest);
    reply.resize(kPrompt.size());
    return true;
}

// Keeps the complete monitored lines of the line buffer and the port for the
// receive pass and drops the other complete lines (echoes, replies) and a
// prompt. A partial line stays: it may be a monitored line still arriving.
void setAsideMonitoredLines(Station& st) {
    TncLineBuffer& buf = st.tnc.lineBuffer;
    if (SerialPort* port = tncSerial(st)) pollPort(st, *port);
    std::string line;
    do {
        for (;;) {
            fillLineBuffer(st);
            if (buf.takeLine(line)) {
                dropLeadingControls(line);
                if (line.starts_with(kPrompt)) line.erase(0, kPrompt.size());
                if (looksMonitored(line)) st.tnc.heldLines.push_back(line);
            } else if (buf.size() >= kLineCap) {
                cutOverlongLine(st, line);
                st.tnc.heldLines.push_back(line);  // decoded as a long line
            } else {
                break;
            }
        }
    } while (takePrompt(buf, line));
}

}  // namespace

bool tncLineWaiting(const Station& st) {
    const TncState& t = st.tnc;
    return !t.heldLines.empty() || t.lineBuffer.hasLine() || t.lineBuffer.size() >= kLineCap ||
           partialLineEnded(st);
}

std::string readTncReply(Station& st) {
    std::string reply;
    readTncReply(st, reply);
    return reply;
}

void readTncReply(Station& st, std::string& reply) {
    TncState& t = st.tnc;
    const double start = st.platform.clock.seconds();
    for (;;) {
        if (frameLine(st, reply, start) == Framed::Partial) {
            // Nothing ended in time: the reply is what came, unless that is
            // the start of a monitored line, which stays for the receive pass.
            if (takePrompt(t.lineBuffer, reply)) return;
            if (looksMonitored(t.lineBuffer.view())) {
                reply.clear();
                return;
            }
            t.lineBuffer.take(reply, t.lineBuffer.size());
            dropLeadingControls(reply);
            return;
        }
        if (splitPrompt(st, reply) || !looksMonitored(reply)) return;
        // A packet heard meanwhile is no reply: the receive pass takes it.
        t.heldLines.push_back(std::move(reply));
        reply.clear();
    }
}

bool readTncLine(Station& st, std::string& line) {
    TncState& t = st.tnc;
    if (!t.heldLines.empty()) {
        line = std::move(t.heldLines.front());
        t.heldLines.pop_front();
        return true;
    }
    return frameLine(st, line, st.platform.clock.seconds()) == Framed::Line;
}

void flushTnc(Station& st) {
    if (!on(st.settings.tncPortEnabled)) return;
    tncPause(st, 0.02);
    if (!tncSerial(st)) return;
    setAsideMonitoredLines(st);
}

void dropTncReplies(Station& st) {
    setAsideMonitoredLines(st);
    st.tnc.lineBuffer.clear();
    st.tnc.droppingOverlong = false;
}

std::string buildUnprotoWord(Station& st) {
    const ExecSwitches& sw = st.exec.sw;
    std::string word = sw.specialMode ? "UN SPCL" : "UN ZELT";
    if (!st.settings.altNetTo.empty()) word = "UN " + st.settings.altNetTo;
    if (sw.meteorScatter || on(st.settings.spaceFormat) || sw.gridFormat) {
        // The locator of the own position, subsquare letters in lower case.
        std::string loc = gridSquare(st.exec.ownLat, st.exec.ownLon);
        if (loc.size() >= 6) {
            loc[4] = static_cast<char>(std::tolower(static_cast<unsigned char>(loc[4])));
            loc[5] = static_cast<char>(std::tolower(static_cast<unsigned char>(loc[5])));
        }
        word = "UN " + loc;
        if (sw.meteorScatter && st.msgs.outCount >= 1) word = "UN " + mid(st.msgs.out[1], 4, 6);
    }
    if (sw.gameMode) word = "UN GAME";
    return word;
}

void initTnc(Station& st, bool full) {
    const Settings& s = st.settings;
    showTopRight(st, "* Initializing TNC *", 14);
    st.tnc.unprotoWord = buildUnprotoWord(st);

    tncWrite(st, std::string(3, kCommandMode));
    tncPause(st, 1.1);

    if (full) {
        std::string file = "initTAPR.TNC";
        if (s.tncType == -1) file = "initAEA.tnc";
        if (s.tncType == 3) file = "initKAN.TNC";
        if (s.tncType == 9) file = "initPICO.tnc";
        if (s.tncType == 8) file = "INITPACC.TNC";
        sendCommandFile(st, "SYSTEM\\" + file);
    }

    tncCommand(st, st.tnc.unprotoWord + pathInForce(st));
    tncCommand(st, "MYCALL " + rtrim(st.exec.ownCall));

    if (on(s.hfMode)) {
        if (s.dualPortMode == 1) tncCommand(st, "~a");
        if (s.dualPortMode == 2) {
            tncCommand(st, "|0");
        } else if (isAea(st)) {
            tncCommand(st, "HBAUD 300");
            tncCommand(st, "VHF off");
        }
        tncCommand(st, "MAX 1");
        tncCommand(st, "AX25 off");
    } else {
        if (s.dualPortMode != 0) tncCommand(st, "|A");
        if (s.dualPortMode != 2 && isAea(st)) {
            tncCommand(st, "HBAUD 1200");
            tncCommand(st, "VHF on");
        }
    }
    if (st.exec.sw.meteorScatter) tncCommand(st, "FULL ON");

    std::string alias = on(s.hfMode) ? s.hfAlias : s.vhfAlias;
    if (s.dualPortMode != 0) alias = s.hfAlias + "/" + s.vhfAlias;
    tncCommand(st, "MYA " + alias);
    tncCommand(st, "conv");

    showTopRight(st, "", 0);
    st.tnc.lastTransmit = st.platform.clock.seconds() - 3.5;
    // Every initialisation starts the own status and position series afresh.
    resetOwnReportTimes(st);
}

void editUnprotoPath(Station& st) {
    tncWrite(st, std::string(1, kCommandMode));
    drawStatusBar(st);
    queryPath(st);
    showRow2Status(st, " Current digipeater path is" + st.settings.unprotoPath, 14);

    std::string answer = askLine(st, "Enter a new path, or NONE");
    if (answer == "NONE" || st.exec.sw.meteorScatter) {
        tncCommand(st, st.tnc.unprotoWord);
    } else if (!answer.empty()) {
        tncCommand(st, st.tnc.unprotoWord + " VIA " + answer);
    }
    tncPause(st, 0.2);
    tncPause(st, 0.003 * static_cast<double>(answer.size()));
    queryPath(st);
    tncPause(st, 0.02);
    tncCommand(st, "conv");
    drawStatusBar(st);
    flushTnc(st);
}

void restoreTnc(Station& st, std::string_view quitKey, std::string_view restoreFile) {
    const Settings& s = st.settings;
    Display& d = st.platform.display;
    const int rows = st.exec.geo.rows;

    tncWrite(st, std::string(1, kCommandMode));
    tncPause(st, 0.1);
    clearScreen(st);
    d.locate(1, 1);
    d.printLine("");
    d.printLine(" All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD");
    d.printLine(" command.  To also save a Track History and Beacon log, you must give a name");
    d.printLine(" other than BACKUP or do a FILE-SAVE before you Quit, so that unique BK, LOG");
    d.printLine(" and HST files are saved.   Default filenames include  date/time as follows:");
    d.printLine("");
    d.printLine("       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST");

    double period = 30;
    printAt(st, rows - 5, 1,
            " ZELT will enable your TNC BText, with your position every 30 minutes (180)...");
    if (quitKey == "Q") {
        askLine(st, "To SILENCE your BText, enter 0.  Or enter a new value (if not 30)", period);
    }
    if (!(s.tncType == 3 || s.dualPortMode == 1)) period *= 6;
    tncCommand(st, "B E" + printNum(period));
    if (instr(s.unprotoPath, "GATE") > 0) tncCommand(st, "UN ZELT VIA RELAY");

    printAt(st, rows - 8, 2, "Wait while using RESTORE.TNC to restore TNC parameters...");
    sendCommandFile(st, std::string(restoreFile));
    tncCommand(st, isAea(st) ? "ALFD ON" : "AUTOLF ON");

    printAt(st, rows - 8, 1,
            " ZELT  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ");
    printAt(st, rows - 7, 1,
            " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ");
    printAt(st, rows - 6, 1,
            " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ");
    printAt(st, rows - 5, 1,
            " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. ");
    d.line(0, 214 * st.exec.yAspect, 639, 294 * st.exec.yAspect, 12, LineForm::Box);
}

}  // namespace zelt
