// A station over the fake platform whose TNC port is a pseudo-terminal held
// by the test: what the station writes to the TNC is read back from the
// master side, and TNC answers can be written there.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/MainLoop.h"
#include "support/FakePlatform.h"
#include "support/Records.h"
#include "xmit/Scheduler.h"
#include "xmit/TncLink.h"

namespace zelt::test {

class PtyTnc {
public:
    PtyTnc() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const char* name = ::ptsname(master_);
        if (name) slave_ = name;
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyTnc() {
        if (master_ >= 0) ::close(master_);
    }
    PtyTnc(const PtyTnc&) = delete;
    PtyTnc& operator=(const PtyTnc&) = delete;

    const std::string& slave() const { return slave_; }
    // Everything the station wrote since the last call.
    std::string take() {
        std::string out;
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    // Bytes the TNC sends to the station.
    void answer(const std::string& bytes) {
        if (::write(master_, bytes.data(), bytes.size()) < 0) {
        }
    }

private:
    int master_ = -1;
    std::string slave_;
};

// The station's bytes cut into lines at each carriage return (the command-
// mode character stays at the start of the line that follows it).
inline std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : bytes) {
        if (c == '\r') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// One line as sent, with the station's clock when the scheduler pass that
// sent it began.
struct SentLine {
    double time = 0;
    std::string text;
};

class XmitTest : public ::testing::Test {
protected:
    FakeStation fs;
    Station& st = fs.st;
    FakePlatform& fake = fs.fake;
    PtyTnc tnc;

    static constexpr const char* kOwnEntry =
        "N0CALL    @221200z3900.00N/09600.00W-Test station";
    static constexpr const char* kOwnStatus = "N0CALL    221200 >221200z On the air";

    void SetUp() override {
        st.exec.ownCall = "N0CALL   ";
        st.tables.plist[0] = record(kOwnEntry);
        st.tables.llist[0] = record(kOwnStatus);
        st.random.reseedFromClock = false;
        st.settings.beepsOff = 0;
    }

    // Opens COM2 on a pty of the test as the second port (a GPS or a
    // weather station at its far end).
    void attachSecondPort(PtyTnc& far, int baud) {
        ASSERT_FALSE(far.slave().empty());
        fake.ports.overridePort(2, far.slave());
        ASSERT_EQ(st.platform.ports.open(2, baud), 0);
        st.tnc.secondPort = 2;
    }

    // Opens COM1 on the test's pty as the TNC port.
    void attachTnc() {
        ASSERT_FALSE(tnc.slave().empty());
        fake.ports.overridePort(1, tnc.slave());
        st.settings.tncPortEnabled = -1;
        st.settings.tncPortName = "COM1:";
        st.settings.tncBaud = "9600";
        ASSERT_EQ(st.platform.ports.open(1, 9600), 0);
        st.tnc.tncPort = 1;
        tnc.take();
    }

    // The TNC attached and the unproto path in force, as after start-up.
    void onTheAir() {
        attachTnc();
        pathInForce(st) = st.settings.unprotoPath;
    }

    double now() const { return st.platform.clock.seconds(); }

    // Runs the main loop's transmit side for the given seconds of the station's
    // clock: a scheduler pass whenever it is due, the lines it sent recorded
    // with the time the pass began.
    std::vector<SentLine> run(double seconds) {
        std::vector<SentLine> sent;
        const double end = now() + seconds;
        while (now() < end) {
            if (transmitDue(st)) {
                const double t = now();
                XmtCycle(st);
                for (const std::string& l : linesOf(tnc.take())) sent.push_back({t, l});
            }
            st.platform.wait(0.25);
        }
        return sent;
    }

    // The lines of own reports among the sent lines (position and status).
    static std::vector<SentLine> reports(const std::vector<SentLine>& sent, char first) {
        std::vector<SentLine> out;
        for (const SentLine& s : sent)
            if (!s.text.empty() && s.text[0] == first) out.push_back(s);
        return out;
    }
};

}  // namespace zelt::test
