// A station with a TNC on a pty, fed monitor lines through the receive pass:
// what it files and what it sends back.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alerts/Alerts.h"
#include "core/Record.h"
#include "core/Station.h"
#include "decode/ReceivePass.h"
#include "exec/TimeStamps.h"
#include "xmit/TncLink.h"
#include "xmit/XmitFixture.h"

namespace zelt::test {

class MsgTest : public XmitTest {
protected:
    void SetUp() override {
        XmitTest::SetUp();
        fake.clock.set(2026, 5, 25, 12, 30, 0);
        st.settings.clockIsUtc = -1;
        st.exec.currentPage = "OTHR";
        makeTimeStamps(st);
        onTheAir();
    }

    // One monitor line through the receive pass; returns the lines the
    // station wrote to the TNC meanwhile.
    std::vector<std::string> feed(const std::string& line) {
        st.tnc.lineBuffer += line + "\r";
        receivePass(st);
        return linesOf(tnc.take());
    }

    // The packets written to the TNC (its commands and path changes left out).
    std::vector<std::string> packets() { return packetsOf(linesOf(tnc.take())); }
    static std::vector<std::string> packetsOf(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        bool command = false;
        for (const std::string& l : lines) {
            if (!l.empty() && l[0] == kCommandMode) command = true;
            if (!command) out.push_back(l);
            if (l == "conv" || l == "CONV") command = false;
        }
        return out;
    }

    // True when the sounds from tone index from on hold the Morse of text.
    bool morseSent(const std::string& text, std::size_t from = 0) {
        std::vector<Tone> heard = fake.speaker.tones;
        fake.speaker.tones.clear();
        sendMorse(st, text);
        const std::vector<Tone> want = fake.speaker.tones;
        fake.speaker.tones = heard;
        if (want.empty() || heard.size() < from + want.size()) return false;
        for (std::size_t i = from; i + want.size() <= heard.size(); ++i) {
            bool same = true;
            for (std::size_t j = 0; j < want.size() && same; ++j)
                same = heard[i + j].frequency == want[j].frequency &&
                       heard[i + j].ticks == want[j].ticks;
            if (same) return true;
        }
        return false;
    }
    std::size_t tones() const { return fake.speaker.tones.size(); }

    std::string row(int r) {
        Display& d = st.platform.display;
        return d.textRow(d.activePage(), r);
    }
};

}  // namespace zelt::test
