/*
 * Checks the commands the station writes to its TNC and the way it paces them. One group of tests
 * talks to a simulator running as a child process, which logs the command lines to a file that the
 * tests poll. The other holds the far end of a pseudo-terminal itself and compares raw bytes.
 * Station time is a manual clock in both, so the pauses are measured exactly. With the simulator
 * the clock must move alongside real time, which is the job of the event pump defined here.
 */
#include "xmit/TncLink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/Record.h"
#include "core/Station.h"
#include "platform/SerialPort.h"
#include "support/FakePlatform.h"
#include "support/Keys.h"
#include "xmit/TncTerminal.h"

// The serial driver's drain as this test program sees it: every call is
// reported to the hook a test sets (a slow line's transmit time can be
// played there), then it drains as the system's own would.
namespace zelt::test {
// The hook outlives a test, so a test that sets it must clear it again before its captured locals
// go out of scope.
std::function<void(int)> gDrainHook;
}  // namespace zelt::test

// Defined with C linkage in the test program, this takes the place of the C library's function for
// the serial code linked with it.
extern "C" int tcdrain(int fd) {
    if (zelt::test::gDrainHook) zelt::test::gDrainHook(fd);
    // On Linux a non-zero argument to TCSBRK waits for the output to drain and sends no break.
    // Calling tcdrain here would recurse.
    return ::ioctl(fd, TCSBRK, 1);
}

namespace zelt::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSim = fs::path(ZELT_BINARY_DIR) / "tools" / "tnc-sim" / "tnc-sim";
const fs::path kSystem = fs::path(ZELT_SOURCE_DIR) / "data" / "station" / "SYSTEM";

// A file that does not exist yet gives an empty list, which received() relies on while it polls.
// One trailing carriage return is dropped from a line.
std::vector<std::string> fileLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The commands of a TNC command file: every line not beginning with "*".
std::vector<std::string> commandsOf(const std::string& file) {
    std::vector<std::string> out;
    // Empty lines are kept, so a blank line in the command file is also expected at the simulator.
    for (const std::string& l : fileLines(kSystem / file))
        if (l.empty() || l[0] != '*') out.push_back(l);
    return out;
}

// tools/tnc-sim run as a child process; its pty becomes the station's COM1.
class SimProcess {
public:
    // The child's standard output goes into a pipe, and the first line it prints is taken as the
    // path of its pty. If the pipe, the fork or the exec fails, pty() stays empty, so callers have
    // to test it.
    explicit SimProcess(std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            // The pointers refer to the strings in args, which is why args is a by-value copy that
            // lives until the exec.
            std::vector<char*> argv{const_cast<char*>(kSim.c_str())};
            for (auto& a : args) argv.push_back(a.data());
            // execv finds the end of the argument list by this null pointer.
            argv.push_back(nullptr);
            ::execv(kSim.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent has closed its copy of the write end by now. Otherwise a child that died
        // without printing a line would leave this read waiting for ever instead of meeting end of
        // file.
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') pty_ += c;
        ::close(fds[0]);
    }
    ~SimProcess() {
        // The guard matters: kill with a pid of -1 would signal every process the user may signal.
        // Waiting afterwards leaves no zombie behind.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& pty() const { return pty_; }

private:
    pid_t pid_ = -1;
    std::string pty_;
};

// Runs the real clock alongside the manual one, so that a TNC in another
// process has the time to answer while the station waits. Off, waits take
// no real time (the station only writes).
class RealtimePump : public EventPump {
public:
    RealtimePump(ManualClock& c, SerialPorts& p) : clock_(c), ports_(p) {}
    bool on = true;
    void pump(double maxWait) override {
        // A step is held between 1 and 10 ms, so a long wait polls the ports often and a wait of
        // zero still moves the clock.
        double step = std::min(std::max(maxWait, 0.001), 0.01);
        if (on) std::this_thread::sleep_for(std::chrono::duration<double>(step));
        ports_.pollAll();
        // The clock advances even when the real sleep is off; without that, a station wait would
        // never end.
        clock_.advance(step);
    }

private:
    ManualClock& clock_;
    SerialPorts& ports_;
};

// Builds the station on the fake devices, but with the real-time pump in place of the fake's own.
// The members depend on their order: the pump refers to the fake, the platform to the pump and the
// station to the platform.
class TncLinkTest : public ::testing::Test {
protected:
    FakePlatform fake;
    RealtimePump realtime{fake.clock, fake.ports};
    Platform platform{fake.display, fake.keyboard, fake.mouse,   fake.clock, fake.speaker,
                      fake.ports,   fake.files,    fake.printer, realtime};
    Station st{platform};
    fs::path commands = fake.dir.path() / "commands.txt";
    fs::path record = fake.dir.path() / "record.txt";

    // Also called again inside a test after the settings are replaced, so it has to be repeatable;
    // hence the overwriting copy below.
    void SetUp() override {
        fake.display.setMode(9);
        fs::create_directories(fake.dir.path() / "SYSTEM");
        // Both spellings of the extension occur among the command files, and the file system may
        // tell them apart.
        for (const auto& e : fs::directory_iterator(kSystem))
            if (e.path().extension() == ".TNC" || e.path().extension() == ".tnc")
                fs::copy_file(e.path(), fake.dir.path() / "SYSTEM" / e.path().filename(),
                              fs::copy_options::overwrite_existing);
        st.exec.ownCall = "N0CALL   ";
        st.settings.tncPortEnabled = -1;
        st.settings.tncPortName = "COM1:";
        st.settings.tncBaud = "9600";
    }

    // Starts tools/tnc-sim on COM1 (a skipped test when it is not built).
    std::unique_ptr<SimProcess> startSim(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--commands", commands.string(), "--record", record.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto sim = std::make_unique<SimProcess>(args);
        // Without a pty the port is left alone, so a test that needs the link must check pty()
        // itself.
        if (!sim->pty().empty()) fake.ports.overridePort(1, sim->pty());
        return sim;
    }

    // The command lines the simulator received, once the last one has arrived.
    std::vector<std::string> received(const std::string& last = "conv") {
        // Polls in real time for up to about 3 seconds (300 x 10 ms). On a timeout the lines so
        // far are returned, so the caller's comparison shows what is absent.
        for (int i = 0; i < 300; ++i) {
            auto lines = fileLines(commands);
            if (!lines.empty() && lines.back() == last) return lines;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fileLines(commands);
    }
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave the helper and the test would carry on.
#define REQUIRE_SIM()                                                      \
    if (!fs::exists(kSim)) GTEST_SKIP() << "tools/tnc-sim is not built";

// The whole sequence is compared, so order counts as well as content. A dual-port set-up can
// replace lines as well as add them: AEA on HF sends HBAUD and VHF, but in dual mode 2 those two
// lines are absent.
TEST_F(TncLinkTest, InitialisationSequencesByTncTypeBandAndPorts) {
    REQUIRE_SIM();
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(Settings&)> setup;
        const char* file;
        V middle;  // after UNPROTO and MYCALL, before conv
    } cases[] = {
        {"TNC-2 VHF", [](Settings&) {}, "initTAPR.TNC", {"MYA RELAY"}},
        {"TNC-2 HF", [](Settings& s) { s.hfMode = -1; }, "initTAPR.TNC",
         {"MAX 1", "AX25 off", "MYA ECHO"}},
        {"AEA HF", [](Settings& s) { s.tncType = -1; s.hfMode = -1; }, "initAEA.tnc",
         {"HBAUD 300", "VHF off", "MAX 1", "AX25 off", "MYA ECHO"}},
        {"AEA VHF", [](Settings& s) { s.tncType = -1; }, "initAEA.tnc",
         {"HBAUD 1200", "VHF on", "MYA RELAY"}},
        {"Kantronics VHF", [](Settings& s) { s.tncType = 3; }, "initKAN.TNC", {"MYA RELAY"}},
        {"PacComm HF", [](Settings& s) { s.tncType = 8; s.hfMode = -1; }, "INITPACC.TNC",
         {"MAX 1", "AX25 off", "MYA ECHO"}},
        {"pico dual 1 HF", [](Settings& s) { s.tncType = 9; s.dualPortMode = 1; s.hfMode = -1; },
         "initPICO.tnc", {"~a", "MAX 1", "AX25 off", "MYA ECHO/RELAY"}},
        {"dual 2 HF AEA", [](Settings& s) { s.tncType = -1; s.dualPortMode = 2; s.hfMode = -1; },
         "initAEA.tnc", {"|0", "MAX 1", "AX25 off", "MYA ECHO/RELAY"}},
        {"dual 1 VHF AEA", [](Settings& s) { s.tncType = -1; s.dualPortMode = 1; },
         "initAEA.tnc", {"|A", "HBAUD 1200", "VHF on", "MYA ECHO/RELAY"}},
        {"dual 2 VHF", [](Settings& s) { s.dualPortMode = 2; }, "initTAPR.TNC",
         {"|A", "MYA ECHO/RELAY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old log ends in "conv" and would satisfy received() before the new simulator had
        // written anything.
        fs::remove(commands);
        st.settings = Settings{};
        // Fresh settings have lost the port name and baud rate, so the fixture's values go in
        // again before the case changes them.
        SetUp();
        st.tnc = TncState{};
        realtime.on = false;
        c.setup(st.settings);
        auto sim = startSim();
        ASSERT_FALSE(sim->pty().empty());
        openPorts(st);
        V expected = commandsOf(c.file);
        expected.push_back("UN ZELT VIA RELAY,WIDE");
        expected.push_back("MYCALL N0CALL");
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.push_back("conv");
        EXPECT_EQ(received(), expected);
        // The next case opens the same port number on another simulator's pty.
        fake.ports.port(1).close();
    }
}

// The switches are turned on one after another without clearing the earlier ones, so each result
// shows which rule wins: game over AltNet, AltNet over special.
TEST_F(TncLinkTest, UnprotoWordRules) {
    EXPECT_EQ(buildUnprotoWord(st), "UN ZELT");
    st.exec.sw.specialMode = true;
    EXPECT_EQ(buildUnprotoWord(st), "UN SPCL");
    st.settings.altNetTo = "NET1";  // the AltNet address wins over SPCL
    EXPECT_EQ(buildUnprotoWord(st), "UN NET1");
    st.exec.sw.gameMode = true;
    EXPECT_EQ(buildUnprotoWord(st), "UN GAME");
    st.exec.sw = ExecSwitches{};
    st.settings.altNetTo.clear();
    st.exec.sw.gridFormat = true;  // the locator of the own position
    // West longitude is positive here. 180 - 77.05 = 102.95 gives F, 1 and l; 90 + 38.93 = 128.93
    // gives M, 8 and w.
    st.exec.ownLat = 38.93f;
    st.exec.ownLon = 77.05f;
    EXPECT_EQ(buildUnprotoWord(st), "UN FM18lw");
    st.exec.sw.gridFormat = false;
    st.exec.sw.meteorScatter = true;
    st.msgs.outCount = 1;
    // The expected address is six columns wide from the fourth on, so one padding space stays
    // behind the call.
    st.msgs.out[1] = ":::K1XYZ   :hello";
    EXPECT_EQ(buildUnprotoWord(st), "UN K1XYZ ");
}

// The minimum for the baud rate applies first and the doubling for type 8 second: at 4800 baud
// 0.05 is raised to 0.1 and then becomes 0.2. In the other order the result would be 0.1. A
// request above the minimum is kept, as 1.1 x 2 = 2.2 shows.
TEST(TncPause, PacingByBaudRateAndTncType) {
    FakeStation fs;
    Station& st = fs.st;
    ManualClock& clock = fs.fake.clock;
    struct Case {
        const char* baud;
        float type;
        double asked, waited;
    } cases[] = {
        {"1200", 0, 0.05, 0.4}, {"9600", 0, 0.05, 0.1}, {"2400", 0, 0.05, 0.2},
        {"4800", 0, 0.05, 0.1}, {"300", 0, 0.05, 0.1},  {"1000", 0, 0.05, 0.4},
        {"4800", 8, 0.05, 0.2}, {"4800", 0, 0.2, 0.2},  {"4800", 8, 1.1, 2.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.baud) + " " + std::to_string(c.type) + " " +
                     std::to_string(c.asked));
        st.settings.tncBaud = c.baud;
        st.settings.tncType = c.type;
        double d = c.asked;
        const double before = clock.seconds();
        // The pause hands the time really waited back through its argument, so d must be a
        // variable and not the table's value.
        tncPause(st, d);
        EXPECT_NEAR(d, c.waited, 1e-9);
        EXPECT_GE(clock.seconds() - before, c.waited - 1e-9);
        EXPECT_LT(clock.seconds() - before, c.waited + 0.011);
    }
}

TEST_F(TncLinkTest, PathQueryAndNewPath) {
    REQUIRE_SIM();
    auto sim = startSim({"--unproto", "ZELT VIA WIDE2-2"});
    // The port is opened directly, not through openPorts, so the log holds no start-up commands
    // and its line numbers can be tested.
    ASSERT_EQ(fake.ports.open(1, 9600), 0);
    st.tnc.tncPort = 1;
    st.tnc.unprotoWord = "UN ZELT";

    fake.keyboard.type("NONE\r");
    editUnprotoPath(st);
    auto lines = received();
    ASSERT_GE(lines.size(), 4u);
    // A bare "UN " asks the TNC for its path. It is sent before the question and again after the
    // change, to read back what the TNC took.
    EXPECT_EQ(lines[0], "UN ");
    EXPECT_EQ(lines[1], "UN ZELT");  // NONE: the UNPROTO word alone
    EXPECT_EQ(lines[2], "UN ");
    EXPECT_EQ(st.settings.unprotoPath, "");  // the read-back shows the empty path

    // Clears the previous "conv", at which received() would stop too early.
    fs::remove(commands);
    fake.keyboard.type("WIDE2-2\r");
    editUnprotoPath(st);
    lines = received();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "UN ZELT VIA WIDE2-2");
    // The path is stored with its leading " VIA ", although the operator types the digipeaters
    // alone.
    EXPECT_EQ(st.settings.unprotoPath, " VIA WIDE2-2");
    EXPECT_EQ(pathInForce(st), " VIA WIDE2-2");
}

TEST_F(TncLinkTest, MissingCommandFileIsReportedAndTheRestIsSent) {
    REQUIRE_SIM();
    fs::remove(fake.dir.path() / "SYSTEM" / "initKAN.TNC");
    // Type 3 reads the file just removed, as the table of sequences above shows.
    st.settings.tncType = 3;
    auto sim = startSim();
    openPorts(st);
    EXPECT_EQ(st.trap.code, 53);
    EXPECT_EQ(received(), (std::vector<std::string>{"UN ZELT VIA RELAY,WIDE", "MYCALL N0CALL",
                                                     "MYA RELAY", "conv"}));
}

TEST(OpenPorts, AFailedTncPortAbandonsThatPortOnly) {
    // The TNC's device is missing: the trap's OOOPS box is answered with
    // ENTER, and the GPS port is opened all the same.
    FakeStation fs;
    Station& st = fs.st;
    // The test keeps the master side open, and the station opens the slave as its GPS port.
    const int gpsSide = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(gpsSide, 0);
    ::grantpt(gpsSide);
    ::unlockpt(gpsSide);
    fs.fake.ports.overridePort(1, (fs.fake.dir.path() / "no-such-tnc").string());
    fs.fake.ports.overridePort(2, ::ptsname(gpsSide));
    st.settings.tncPortEnabled = -1;
    st.settings.tncPortName = "COM1:";
    st.settings.tncBaud = "9600";
    st.settings.gpsEnabled = -1;
    st.settings.secondPortName = "COM2:";
    st.settings.secondPortBaud = "4800";
    // The key is queued beforehand because openPorts does not return until the box has been
    // answered.
    fs.fake.keyboard.type("\r");
    EXPECT_NO_THROW(openPorts(st));
    // Zero stands for no port; otherwise the field holds the COM number.
    EXPECT_EQ(st.tnc.tncPort, 0);
    EXPECT_EQ(st.tnc.secondPort, 2);
    EXPECT_NE(secondSerial(st), nullptr);
    fs.fake.ports.port(2).close();
    ::close(gpsSide);
}

// The TNC's side of a pty pair: everything the station writes.
class PtyTnc {
public:
    PtyTnc() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master_);
        ::unlockpt(master_);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyTnc() { ::close(master_); }
    std::string slave() const { return ::ptsname(master_); }
    // Collects until about 40 ms pass without data. Data restarts the count, so output arriving in
    // pieces is not cut short.
    std::string drain() {
        std::string out;
        char buf[4096];
        for (int i = 0; i < 20; ++i) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                out.append(buf, static_cast<std::size_t>(n));
                i = 0;
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return out;
    }
    void send(const std::string& s) { (void)::write(master_, s.data(), s.size()); }

private:
    int master_ = -1;
};

// The port is opened and entered in the station by hand, so no start-up commands precede the bytes
// under test.
class TncPtyTest : public ::testing::Test {
protected:
    FakeStation fs;
    Station& st = fs.st;
    PtyTnc tnc;

    void SetUp() override {
        fs.fake.ports.overridePort(1, tnc.slave());
        ASSERT_EQ(fs.fake.ports.open(1, 9600), 0);
        st.tnc.tncPort = 1;
        st.settings.tncPortEnabled = -1;
        st.settings.tncBaud = "9600";
        tnc.drain();
    }
};

TEST_F(TncPtyTest, CommandPauseCountsFromWhenTheBytesHaveLeft) {
    // A 1200-baud line on which the command's bytes take 0.3 s to leave:
    // the 0.4-s pause starts after them, not while they are still going out.
    st.settings.tncBaud = "1200";
    ManualClock& clock = fs.fake.clock;
    int drains = 0;
    std::string sentBeforeDrain;
    // Plays the slow line: it takes the bytes already written and then lets 0.3 s pass on the
    // station's clock.
    gDrainHook = [&](int) {
        ++drains;
        sentBeforeDrain += tnc.drain();
        clock.advance(0.3);
    };
    const double start = clock.seconds();
    tncCommand(st, "MYCALL N0CALL");
    gDrainHook = nullptr;
    EXPECT_GE(drains, 1);
    // The full command was written before the drain was requested; a drain placed earlier would
    // have found nothing.
    EXPECT_EQ(sentBeforeDrain, "MYCALL N0CALL\r");
    EXPECT_GE(clock.seconds() - start, 0.3 + 0.4 - 1e-9);
}

TEST_F(TncPtyTest, RestoreSendsTheBeaconPeriodAndTheRestoreFile) {
    fs.fake.dir.write("SYSTEM/RESTORE.TNC", "* comment\nECHO ON\nFLOW ON\n");
    st.settings.unprotoPath = " VIA GATE,WIDE";
    fs.fake.keyboard.type("10\r");
    restoreTnc(st, "Q");
    // The literal is split after \x03 because a hex escape also swallows following hex digits, and
    // B is one. The typed 10 becomes 60, six units to the minute, and the file's comment line is
    // not sent.
    EXPECT_EQ(tnc.drain(), "\x03" "B E 60 \rUN ZELT VIA RELAY\rECHO ON\rFLOW ON\rAUTOLF ON\r");

    st.settings.tncType = 3;  // Kantronics counts in minutes; X asks nothing
    st.settings.unprotoPath = " VIA WIDE";
    restoreTnc(st, "X");
    // The default period is 30 here and 180 for the next type, the same factor of six.
    EXPECT_EQ(tnc.drain(), "\x03" "B E 30 \rECHO ON\rFLOW ON\rAUTOLF ON\r");

    st.settings.tncType = -1;
    restoreTnc(st, "X");
    EXPECT_EQ(tnc.drain(), "\x03" "B E 180 \rECHO ON\rFLOW ON\rALFD ON\r");
    EXPECT_NE(fs.fake.display.textRow(0, 2).find("All current data will be saved"), std::string::npos);
}

// No key is queued, so the idle limit alone can end the session.
TEST_F(TncPtyTest, TerminalModeEndsWhenIdleWithItsCleanUp) {
    const double start = fs.fake.clock.seconds();
    tncTerminal(st, "", "");
    EXPECT_NEAR(fs.fake.clock.seconds() - start, 240, 1.0);  // VHF idle limit
    EXPECT_EQ(tnc.drain(), "\x03" "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r");
    EXPECT_NE(fs.fake.display.textRow(0, st.exec.geo.promptRow).find("ZELT HAS RESUMED PROCESSING"),
              std::string::npos);
}

TEST_F(TncPtyTest, TerminalModeKeysAltXAndConnection) {
    st.settings.hfMode = -1;
    // Keys go out as typed, the backspace included; the TNC does the editing, not the station.
    fs.fake.keyboard.type("ab\b");
    fs.fake.keyboard.extended(doskey::altScan('X'));  // no clean-up
    tncTerminal(st, "", "*** CONNECTED to K1XYZ");
    EXPECT_EQ(tnc.drain(), "\x03" "FLOW on\rBK off\rEcho ON\rK\rab\b");
    EXPECT_FALSE(fs.fake.speaker.tones.empty());  // "QRV"
}

TEST_F(TncPtyTest, TerminalModeF8TogglesTheSharedLine) {
    ASSERT_NE(tncModemControl(st) & kModemDtr, 0);
    // F8 lies seven codes after F1. The ESC that follows ends the session with the clean-up, and
    // neither key reaches the TNC.
    fs.fake.keyboard.extended(doskey::kF1 + 7);  // F8
    fs.fake.keyboard.type("\x1b");
    tncTerminal(st, "", "");
    EXPECT_EQ(tncModemControl(st) & kModemDtr, 0);  // switched to the GPS
    EXPECT_EQ(tnc.drain(), "\x03" "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r");  // F8 is not sent
}

}  // namespace
}  // namespace zelt::test
