// The main loop: the transmit mark and its midnight rule, the receive-pass
// threshold, the mouse, the key sources and the tail after each command.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/MainLoop.h"
#include "exec/Screen.h"
#include "platform/SerialPort.h"
#include "support/FakePlatform.h"
#include "support/Keys.h"

namespace zelt {
namespace {

using test::FakeStation;

TEST(TransmitMark, FourAndAHalfSecondsEitherWayAcrossMidnight) {
    FakeStation f;
    Station& st = f.st;
    f.fake.clock.set(2026, 12, 22, 10, 0, 0);
    const double now = f.fake.clock.seconds();
    st.exec.transmitMark = now - 4.5;
    EXPECT_FALSE(transmitDue(st));
    st.exec.transmitMark = now - 4.6;
    EXPECT_TRUE(transmitDue(st));
    st.exec.transmitMark = now + 0.7;  // the mark carries a random fraction
    EXPECT_FALSE(transmitDue(st));
    st.exec.transmitMark = 0;  // set to 0 to force a pass
    EXPECT_TRUE(transmitDue(st));

    // A mark just before midnight: the clock falls back to 0 and still runs it.
    st.exec.transmitMark = 86399.5;
    f.fake.clock.set(2026, 12, 23, 0, 0, 3);
    EXPECT_FALSE(transmitDue(st));
    f.fake.clock.set(2026, 12, 23, 0, 0, 4.1);
    EXPECT_TRUE(transmitDue(st));
}

TEST(TransmitMark, PassRunsTheSchedulerAndRenewsTheMark) {
    FakeStation f;
    Station& st = f.st;
    f.fake.clock.set(2026, 12, 22, 23, 59, 58);
    st.exec.transmitMark = f.fake.clock.seconds() - 10;
    mainLoopPass(st);
    double mark = st.exec.transmitMark;
    EXPECT_GE(mark, 86398);
    EXPECT_LT(mark, 86400);
    // Across midnight the passes keep coming about every 5 seconds: the idle
    // wait sleeps to the next run (the fake pump moves the clock as asked).
    int runs = 0;
    int passes = 0;
    double last = mark;
    while (f.fake.clock.seconds() > 80000 || f.fake.clock.seconds() < 20) {
        ASSERT_LT(++passes, 100);
        mainLoopPass(st);
        if (st.exec.transmitMark != last) {
            ++runs;
            last = st.exec.transmitMark;
        }
    }
    EXPECT_GE(runs, 3);
    EXPECT_LT(st.exec.transmitMark, 100);
}

// The idle wait sleeps to the earliest timed work and no further: the transmit
// run, the script's next step, a partial TNC line ending; a key kept for the
// next pass means no sleep at all.
TEST(IdleDeadline, TheEarliestTimedWorkOfThePass) {
    FakeStation f;
    Station& st = f.st;
    f.fake.clock.set(2026, 12, 22, 10, 0, 0);
    const double now = f.fake.clock.seconds();
    st.exec.demo.paused = true;
    st.exec.transmitMark = now - 1;
    EXPECT_NEAR(secondsUntilDue(st), 3.5, 0.01);
    st.exec.transmitMark = now + 0.7;  // a mark ahead by its random fraction
    EXPECT_NEAR(secondsUntilDue(st), 5.2, 0.01);
    st.exec.transmitMark = now - 5;
    EXPECT_EQ(secondsUntilDue(st), 0);
    st.exec.transmitMark = 86399.5;  // across midnight
    f.fake.clock.set(2026, 12, 23, 0, 0, 3);
    EXPECT_NEAR(secondsUntilDue(st), 1.0, 0.01);

    st.exec.pendingKey = "A";
    EXPECT_EQ(secondsUntilDue(st), 0);
    st.exec.pendingKey.clear();

    // Waiting that long and passing runs the scheduler then, not before.
    f.fake.clock.set(2026, 12, 22, 10, 0, 0);
    st.exec.transmitMark = now - 2;
    const double wait = secondsUntilDue(st);
    f.fake.clock.advance(wait - 0.01);
    EXPECT_FALSE(transmitDue(st));
    f.fake.clock.advance(0.01);
    EXPECT_TRUE(transmitDue(st));
}

TEST(IdleDeadline, APassSleepsUntilItsNextRun) {
    FakeStation f;
    Station& st = f.st;
    f.fake.clock.set(2026, 12, 22, 10, 0, 0);
    st.exec.demo.paused = true;
    st.exec.transmitMark = f.fake.clock.seconds() - 10;
    mainLoopPass(st);  // runs the scheduler, then sleeps (the fake pump moves the clock)
    const int pumps = f.fake.pump.pumps;
    // The passes that follow each sleep up to a second (the longest idle) until
    // the next run: about five of them, not hundreds.
    const double mark = st.exec.transmitMark;
    int passes = 0;
    while (st.exec.transmitMark == mark && passes < 100) {
        mainLoopPass(st);
        ++passes;
    }
    EXPECT_LE(passes, 7);
    EXPECT_GE(f.fake.pump.pumps - pumps, passes);
}

// A pty standing in for the TNC on COM1.
struct PtyTnc {
    int master = -1;
    std::string slave;
    PtyTnc() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        slave = ptsname(master);
    }
    ~PtyTnc() {
        if (master >= 0) ::close(master);
    }
    void send(const std::string& s) { ASSERT_EQ(::write(master, s.data(), s.size()), (ssize_t)s.size()); }
};

TEST(ReceivePass, RunsOnlyWithMoreThanFiveCharactersWaiting) {
    FakeStation f;
    Station& st = f.st;
    PtyTnc tnc;
    f.fake.ports.overridePort(1, tnc.slave);
    ASSERT_EQ(f.fake.ports.open(1, 4800), 0);
    st.tnc.tncPort = 1;
    st.settings.tncPortEnabled = -1;
    st.settings.tncPortName = "COM1:";

    tnc.send("ABCDE");
    for (int i = 0; i < 20 && f.fake.ports.port(1).waiting() < 5; ++i) st.platform.wait(0.01);
    ASSERT_EQ(f.fake.ports.port(1).waiting(), 5);
    EXPECT_FALSE(receiveDue(st));

    tnc.send("F");
    for (int i = 0; i < 20 && f.fake.ports.port(1).waiting() < 6; ++i) st.platform.wait(0.01);
    ASSERT_EQ(f.fake.ports.port(1).waiting(), 6);
    EXPECT_TRUE(receiveDue(st));

    st.settings.tncPortRole = "GPS";
    EXPECT_FALSE(receiveDue(st));
    st.settings.tncPortRole = "TNC";
    st.settings.tncPortEnabled = 0;
    EXPECT_FALSE(receiveDue(st));
}

// ---- keys ----

TEST(NextKey, UpperCasesOrdinaryKeysOnly) {
    FakeStation f;
    f.fake.keyboard.type("p");
    EXPECT_EQ(nextKey(f.st), "P");
    EXPECT_EQ(f.st.exec.lastKey, "P");
    // An extended key keeps its scan character: upper-cased, Ctrl-PgDn "v"
    // would be Shift-F3, Ctrl-F7 would be F10 and Alt-F1 "h" the up arrow.
    for (int scan : {doskey::kCtrlPgDn, doskey::kCtrlF1 + 6, doskey::kAltF1}) {
        f.st.exec.key.clear();
        f.fake.keyboard.extended(scan);
        EXPECT_EQ(nextKey(f.st), test::extKey(static_cast<char>(scan)));
        EXPECT_EQ(static_cast<unsigned char>(f.st.exec.scanChar), scan);
    }
    f.st.exec.key.clear();
    EXPECT_EQ(nextKey(f.st), "");
}

TEST(NextKey, PendingKeyComesFirstAndTheNewerKeyWaits) {
    FakeStation f;
    f.st.exec.pendingKey = "l";
    f.fake.keyboard.type("h");
    EXPECT_EQ(nextKey(f.st), "L");
    EXPECT_TRUE(f.st.exec.pendingKey.empty());
    f.st.exec.key.clear();
    EXPECT_EQ(nextKey(f.st), "H");
}

// ---- mouse ----

struct MouseStation : FakeStation {
    MouseStation() {
        st.exec.mousePresent = true;
        fake.clock.set(2026, 12, 22, 12, 0, 0);
    }
    void click(int x, int y, bool left) {
        fake.mouse.state.x = x;
        fake.mouse.state.y = y;
        (left ? fake.mouse.state.left : fake.mouse.state.right) = true;
    }
};

TEST(PollMouse, LeftClicksCloserThanAFifthOfASecondGiveOneEnter) {
    MouseStation m;
    m.st.exec.currentPage = page::kPositions;
    m.click(300, 200, true);
    EXPECT_EQ(pollMouse(m.st), "\r");
    EXPECT_EQ(m.st.exec.lastClickRow, 200);
    m.fake.clock.advance(0.1);
    m.click(300, 200, true);
    EXPECT_EQ(pollMouse(m.st), "");
    m.fake.clock.advance(0.15);
    m.click(300, 200, true);
    EXPECT_EQ(pollMouse(m.st), "\r");
}

TEST(PollMouse, RightClickOnAListPageIsHome) {
    MouseStation m;
    m.st.exec.currentPage = page::kLatest;
    m.click(10, 120, false);
    EXPECT_EQ(pollMouse(m.st), test::extKey(doskey::kHome));
    EXPECT_EQ(m.st.exec.lastClickRow, 120);
}

TEST(PollMouse, ZoomBarOpensAndALeftClickZooms) {
    MouseStation m;
    Station& st = m.st;
    st.exec.currentPage = page::kMap;
    m.click(500, 100, false);
    mainLoopPass(st);  // the pass takes the "c" key and moves the pointer
    EXPECT_TRUE(st.exec.zoomBarShown);
    EXPECT_EQ(m.fake.mouse.state.x, 320);
    EXPECT_EQ(m.fake.mouse.state.y, 175);
    EXPECT_TRUE(st.exec.key.empty());

    m.fake.clock.advance(1);
    const float range = st.settings.range;
    m.click(372, 175, true);  // the "4" label
    EXPECT_EQ(pollMouse(st), test::extKey(doskey::kHome));
    EXPECT_FALSE(st.exec.zoomBarShown);
    EXPECT_EQ(st.settings.range, range * 4);
}

TEST(PollMouse, RangeLabelClickAndDozing) {
    MouseStation m;
    Station& st = m.st;
    st.exec.currentPage = page::kMap;
    m.click(50, 30, true);
    EXPECT_EQ(pollMouse(st), "P");

    m.fake.clock.advance(1);
    st.exec.dozing = true;
    m.click(50, 30, false);
    EXPECT_EQ(pollMouse(st), "");
    EXPECT_FALSE(st.exec.zoomBarShown);
    m.click(200, 200, true);
    EXPECT_EQ(pollMouse(st), "\r");
}

// ---- after each command ----

TEST(AfterCommand, NoticesAndPageRules) {
    FakeStation f;
    Station& st = f.st;
    st.exec.sw.netcon = true;
    afterCommand(st);
    EXPECT_EQ(rtrim(f.fake.display.textRow(0, 24)),
              " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
    st.exec.dozing = true;
    st.exec.selectedStation = 5;
    st.exec.lastKey = "X";
    st.exec.demo.answer = "LEFT";
    afterCommand(st);
    EXPECT_EQ(cols(f.fake.display.textRow(0, 1), 60, 79), " SCREEN is DOZing...");
    EXPECT_EQ(st.exec.currentPage, "DOZ");
    EXPECT_EQ(st.exec.selectedStation, -1);
    EXPECT_TRUE(st.exec.lastKey.empty());
    EXPECT_TRUE(st.exec.demo.answer.empty());
}

TEST(AfterCommand, ViewPageNoticeAndCursor) {
    FakeStation f;
    f.st.exec.currentPage = page::kView;
    afterCommand(f.st);
    EXPECT_EQ(rtrim(f.fake.display.textRow(0, 25)),
              " VIEW MODE!  Colors show results of ZELT parsing.  CANCEL WITH ANY OTHER SCREEN.");
    EXPECT_EQ(f.fake.display.cursorRow(), 24);
    EXPECT_EQ(f.fake.display.cursorCol(), 1);
}

TEST(AfterCommand, BulletinNoticeEveryTenSeconds) {
    FakeStation f;
    Station& st = f.st;
    st.exec.currentPage = page::kMap;
    st.exec.newBulletin = true;
    afterCommand(st);
    EXPECT_EQ(cols(f.fake.display.textRow(0, 1), 12, 34), "NEW BULLETIN! CK B-PAGE");
    size_t tones = f.fake.speaker.tones.size();
    EXPECT_GT(tones, 0u);
    f.fake.clock.advance(5);
    afterCommand(st);
    EXPECT_EQ(f.fake.speaker.tones.size(), tones);
    f.fake.clock.advance(6);
    st.exec.netMinimized = true;
    afterCommand(st);
    EXPECT_GT(f.fake.speaker.tones.size(), tones);
    EXPECT_EQ(cols(f.fake.display.textRow(0, 1), 12, 44), "NET MINIMIZED!  Overide with C-X)");
}

TEST(MainLoop, QuitRequestEndsTheLoop) {
    FakeStation f;
    f.fake.pump.quit = true;
    EXPECT_THROW(mainLoop(f.st), EndProgram);
}

}  // namespace
}  // namespace zelt
