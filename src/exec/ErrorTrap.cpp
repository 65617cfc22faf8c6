// The error trap: the start-up handlers of the display probing, then the
// general handler with its one-line notes and its continuations.
#include "exec/ErrorTrap.h"

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "instruments/NmeaReader.h"
#include "platform/Display.h"
#include "platform/DosErrors.h"

namespace zelt {

namespace {

constexpr int kMaxIoRetries = 3;

void closeChannel(Station& st, int n) {
    FileChannel& c = st.files.channel[n];
    // A file being replaced when the fault struck is incomplete: the old file
    // stays. Other channels (logs opened for appending) keep what they hold.
    if (n == kChannelCommand && c.out.isOpen()) c.out.abandon();
    c.close();
}

// The dedicated handlers of the display probing: each takes only error 5 and
// records the fallback; any other error goes on to the general handler.
bool startupHandler(Station& st, int n) {
    if (n != doserr::kIllegalCall) return false;
    switch (st.trap.startup) {
    case StartupHandler::PageOne:
        st.exec.secondPageAvailable = false;
        return true;
    case StartupHandler::TextRows43:
        st.settings.screenRows = 25;
        return true;
    case StartupHandler::Mode9:
        st.exec.graphicsMode = 8;
        st.exec.yCentre = 100;
        st.exec.yAspect = 0.5714286;
        st.exec.rowHeight = 8;
        return true;
    case StartupHandler::Mode8:
        st.exec.graphicsMode = 2;
        return true;
    case StartupHandler::None:
        break;
    }
    return false;
}

// Reads the answer to the OOOPS question from the keyboard, echoed at the
// cursor. Returns false when no answer can come any more (the program is
// being closed).
bool readOoopsAnswer(Station& st, std::string& answer) {
    Display& d = st.platform.display;
    int row = d.cursorRow();
    int col = d.cursorCol();
    answer.clear();
    for (;;) {
        std::string k = st.platform.keyboard.readKey();
        if (k.empty()) {
            if (st.platform.pump.quitRequested() || st.platform.keyboard.inputEnded()) return false;
            st.platform.idle(Platform::kLongestIdle);  // until the next key
            continue;
        }
        if (k.size() > 1) continue;
        char c = k[0];
        if (c == '\r' || c == '\n') return true;
        if (c == '\b' || c == 127) {
            if (!answer.empty()) answer.pop_back();
        } else if (static_cast<unsigned char>(c) >= 32 && answer.size() < 60) {
            answer.push_back(c);
        }
        d.locate(row, col);
        d.print(fit(answer, std::max(1, 80 - col)));
    }
}

// The red box with the diagnostic lines and the OOOPS question. Never returns:
// restarts the main loop or ends the program.
[[noreturn]] void ooops(Station& st, int n) {
    Display& d = st.platform.display;
    closeChannel(st, kChannelCommand);
    closeChannel(st, kChannelNmea);
    d.printLine("");
    d.printLine("***");
    d.locate(13, 1);
    double h = st.exec.rowHeight;
    d.line(0, 11 * h, 640, 18 * h, 12, LineForm::BoxFill);
    if (n == doserr::kOutOfMemory) {
        d.printLine("OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
    } else {
        d.printLine("LM,PM:" + printNum(st.tables.currentL) + printNum(st.tables.current));
        d.printLine("A$:" + st.exec.key);
        d.printLine("C$:" + st.exec.lastAnswer);
        d.printLine("ES$" + st.trap.location);
        resetNmeaReader(st);
    }
    d.print("OOOPS! ERR number " + numText(n) + "  Hit ENTER to resume or Q to Quit");
    std::string answer;
    if (!readOoopsAnswer(st, answer)) {
        // A closed window ends as a quit does; input that ended with the
        // question open leaves the fault unanswered.
        throw EndProgram{st.platform.pump.quitRequested() ? 0 : kFatalEndStatus};
    }
    if (answer.empty()) {
        st.trap.code = 0;
        throw RestartPass{};
    }
    throw EndProgram{kFatalEndStatus};
}

}  // namespace

namespace {

// A device input/output error: retried, up to kMaxIoRetries times in a row.
Continuation deviceGlitch(Station& st, bool repeated) {
    st.platform.display.print("I/O-glitch-");
    st.files.ioRetries = repeated ? st.files.ioRetries + 1 : 1;
    if (st.files.ioRetries > kMaxIoRetries) {
        st.files.ioRetries = 0;
        return Continuation::Next;
    }
    return Continuation::Retry;
}

// The errors that have their own note and go on with the next step; false
// for any other, which ends in the OOOPS box.
bool notedError(Station& st, int n) {
    Display& d = st.platform.display;
    if (n >= doserr::kDeviceTimeout && n <= doserr::kOutOfPaper) {
        d.print("*DEVICE FAULT* ");
        return true;
    }
    switch (n) {
    case doserr::kFileNotFound:
        d.print(st.trap.fileName + "-NotFound");
        closeChannel(st, kChannelCommand);
        return true;
    case doserr::kBadFileNumber:
        d.print(st.trap.fileName + "-Bad#");
        closeChannel(st, kChannelCommand);
        closeChannel(st, kChannelSecond);
        return true;
    case doserr::kBadFileName:
        d.print(st.trap.fileName + "-BadName");
        closeChannel(st, kChannelCommand);
        return true;
    case doserr::kInputPastEnd:
        return true;
    case doserr::kPathNotFound:
        d.print("ERROR! Check your ZELT SUBDIRECTORIES");
        return true;
    case doserr::kSyntaxError:
        d.print("SYNTAX-error");
        return false;
    default:
        return false;
    }
}

}  // namespace

Continuation trapError(Station& st, int n) {
    if (st.trap.startup != StartupHandler::None && startupHandler(st, n)) {
        st.trap.code = n;
        return Continuation::Next;
    }

    const bool repeatedGlitch = st.trap.code == doserr::kDeviceIo && n == doserr::kDeviceIo;
    st.trap.code = n;
    st.platform.display.locate(1, 56);
    if (n == doserr::kDeviceIo) return deviceGlitch(st, repeatedGlitch);
    st.files.ioRetries = 0;

    if (n == doserr::kCommOverflow) {
        if (st.settings.gpsEnabled != -1) st.platform.display.print("Comm-buffer-overflow");
        if (st.trap.location == "TNCcomms") st.trap.location.clear();
        return Continuation::Next;
    }

    sendMorse(st, "EH");
    if (notedError(st, n)) return Continuation::Next;
    ooops(st, n);
}

void detail::recordUntrapped(Station& st, int n) { st.trap.code = n; }

void noteMalformedNumber(Station& st, int line) {
    st.trap.fileNote = st.trap.fileName + "-BadNum ln" + std::to_string(line);
    Display& d = st.platform.display;
    d.locate(1, 56);
    d.print(fit(st.trap.fileNote, 25));
}

TrappedFile::TrappedFile(Station& st, std::string_view name, After after)
    : st_(st), restore_(after == After::Previous ? st.trap.fileName : "COMM") {
    st_.trap.fileName.assign(name);
}

TrappedFile::~TrappedFile() { st_.trap.fileName = std::move(restore_); }

int openTrapped(Station& st, InFile& in, std::string_view path) {
    return retryTrapped(st, [&] { return in.open(st.platform.files, path); });
}

int openTrapped(Station& st, OutFile& out, std::string_view path, bool append) {
    return retryTrapped(st, [&] { return out.open(st.platform.files, path, append); });
}

}  // namespace zelt
