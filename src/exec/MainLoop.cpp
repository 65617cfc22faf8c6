#include "exec/MainLoop.h"

#include <algorithm>
#include <cmath>

#include "alerts/Alerts.h"
#include "core/BasicNum.h"
#include "core/Station.h"
#include "decode/ReceivePass.h"
#include "exec/DemoScript.h"
#include "exec/Dispatch.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "exec/TimeStamps.h"
#include "instruments/GpsPort.h"
#include "instruments/WeatherInput.h"
#include "maps/Cursor.h"
#include "platform/Display.h"
#include "platform/DosKeys.h"
#include "xmit/Scheduler.h"
#include "xmit/TncLink.h"

namespace zelt {

namespace {

constexpr double kTransmitGap = 4.5;
constexpr int kReceiveThreshold = 5;
constexpr double kMouseKeyGap = 0.2;
constexpr double kBulletinNoticeGap = 10;


}  // namespace

bool transmitDue(Station& st) {
    return std::fabs(elapsedSince(st, st.exec.transmitMark)) > kTransmitGap;
}

bool receiveDue(Station& st) {
    // Complete lines left in the line buffer by a pass that stopped at its
    // line limit, lines kept by a command exchange and a line without its
    // carriage return that has ended are taken at once, not when more bytes
    // happen to arrive; so is the last piece of a line that has begun.
    if (st.settings.tncPortEnabled == 0 || st.settings.tncPortRole != "TNC") return false;
    const int waiting = tncWaiting(st);
    return waiting > kReceiveThreshold || tncLineWaiting(st) ||
           (waiting > 0 && !st.tnc.lineBuffer.empty());
}

double secondsUntilDue(Station& st) {
    if (!st.exec.pendingKey.empty() || receiveDue(st)) return 0;
    // The scheduler runs once the clock is more than the gap from the mark,
    // either way.
    const double e = elapsedSince(st, st.exec.transmitMark);
    double due = std::fabs(e) > kTransmitGap ? 0.0 : kTransmitGap - e + kPastThreshold;
    due = std::min(due, scriptSecondsToStep(st));
    if (st.settings.tncPortEnabled != 0 && st.settings.tncPortRole == "TNC")
        due = std::min(due, tncSecondsToPartialLineEnd(st));
    return due;
}

std::string pollMouse(Station& st) {
    ExecState& e = st.exec;
    const MouseState m = st.platform.mouse.poll();
    const bool onMap = e.currentPage == page::kMap;
    std::string key;

    if (m.x != e.lastMouseX || m.y != e.lastMouseY) {
        e.lastMouseX = m.x;
        e.lastMouseY = m.y;
        cursorToPixel(st, m.x, m.y);
    }

    if (m.right && !e.dozing) {
        if (!onMap) {
            key = doskey::extended(doskey::kHome);
            e.lastClickRow = m.y;
        } else {
            // The bar remembers the cursor (unless already remembered) and
            // sets zoomBarShown.
            openZoomBar(st);
            key = "c";
        }
    } else if (m.left) {
        key = "\r";
        if (!onMap) e.lastClickRow = m.y;
        if (e.zoomBarShown) {
            // Multiplies the range, puts the cursor back and closes the bar;
            // Home then redraws the map at the new range.
            zoomBarClick(st, m.x);
            key = doskey::extended(doskey::kHome);
        } else if (onMap && m.x < 104 && m.y < 42 * e.yAspect) {
            key = "P";
        }
    }

    if (!key.empty()) {
        const double now = st.platform.clock.seconds();
        if (std::fabs(elapsedSince(e.lastMouseKeyTime, now)) < kMouseKeyGap)
            key.clear();
        else
            e.lastMouseKeyTime = now;
    }
    return key;
}

std::string nextKey(Station& st) {
    ExecState& e = st.exec;
    if (!e.pendingKey.empty()) {
        // The key typed during the map drawing goes first; a newer key stays
        // in the keyboard buffer for the next pass instead of being lost.
        e.key = e.pendingKey;
        e.pendingKey.clear();
    } else if (e.key.empty()) {
        e.key = st.platform.keyboard.readKey();
    }
    if (auto scripted = scriptStep(st)) e.key = *scripted;
    if (e.key.empty()) return {};
    // An ordinary key only: an extended key keeps its scan character.
    e.key = doskey::upperKey(e.key);
    e.lastKey = e.key;
    e.scanChar = e.key.size() > 1 ? e.key[1] : 0;
    return e.key;
}

void afterCommand(Station& st) {
    ExecState& e = st.exec;
    Display& d = st.platform.display;
    e.key.clear();
    if (e.sw.netcon)
        showRow2Status(
            st, " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***",
            12);
    if (e.dozing) {
        d.locate(1, 60);
        d.print(" SCREEN is DOZing...");
        e.currentPage = page::kDozing;
    }
    if (e.currentPage != page::kMap) {
        e.selectedStation = -1;
        e.justSelection = false;  // the map shows every station again
        st.maps.overlapMode = false;
        st.maps.overlapFill = false;
    }
    if (e.currentPage == page::kView) {
        showBottom(st,
                   " VIEW MODE!  Colors show results of ZELT parsing.  CANCEL WITH ANY OTHER SCREEN.",
                   12);
        d.locate(e.geo.rows - 1, 1);
    }
    if (e.sw.gameMode)
        showRow2(st,
                 "My Move #" + strNum(e.sw.gameOwnMoves) + "    His #" + strNum(e.sw.gameOtherMoves),
                 14);
    if ((e.newBulletin || e.netMinimized) &&
        std::fabs(elapsedSince(st, e.bulletinNoticeTime)) > kBulletinNoticeGap) {
        showTop(st, "NEW BULLETIN! CK B-PAGE", 13);
        if (e.netMinimized) showTop(st, "NET MINIMIZED!  Overide with C-X)", 14);
        sendMorse(st, "B");
        e.bulletinNoticeTime = st.platform.clock.seconds();
    }
    e.lastKey.clear();
    scriptDiscardAnswers(st);
}

void mainLoopPass(Station& st) {
    ExecState& e = st.exec;
    st.trap.code = 0;
    if (transmitDue(st)) XmtCycle(st);
    if (receiveDue(st)) receivePass(st);
    gpsPass(st);
    weatherPass(st);

    e.key.clear();
    if (e.mousePresent) {
        e.key = pollMouse(st);
        if (e.key == "c") {
            // The zoom bar opened: the pointer goes to its "1" label.
            e.key.clear();
            st.platform.mouse.setPosition(320, static_cast<int>(e.yCentre));
        }
    }
    std::string key = nextKey(st);
    if (!key.empty()) {
        dispatchKey(st, key);
        afterCommand(st);
    }
    // Sleeps until input arrives or the next piece of timed work is due.
    st.platform.idle(secondsUntilDue(st));
}

void mainLoop(Station& st) {
    for (;;) {
        // A closed window or a stop signal ends the station as ESC at the quit
        // question does: at once, nothing saved.
        if (st.platform.pump.quitRequested()) throw EndProgram{0};
        try {
            mainLoopPass(st);
        } catch (const RestartPass&) {
            // The failed command is abandoned; the next pass starts afresh.
            st.exec.key.clear();
            st.exec.lastKey.clear();
        }
    }
}

}  // namespace zelt
