/*
 * Checks the sending of one line to the TNC, from the path warning to the bytes on the port.
 * SendToTnc may first show a warning box with tones, then writes the line without trailing spaces
 * and with a return, and may repeat an own report on the second port of a dual-port TNC. The kind
 * of send decides both the warning and the repeat. The warning text comes from pathWarningLines,
 * which the first test calls directly.
 */
#include "xmit/SendToTnc.h"

#include <gtest/gtest.h>

#include "XmitFixture.h"
#include "alerts/Alerts.h"
#include "core/Record.h"

namespace zelt::test {
namespace {

class SendToTncTest : public XmitTest {
protected:
    void SetUp() override {
        XmitTest::SetUp();
        attachTnc();
    }
    std::string row(int r) {
        Display& d = st.platform.display;
        return d.textRow(d.activePage(), r);
    }
};

TEST_F(SendToTncTest, PathWarningsByBandAndPorts) {
    // GATE counts by its position in the path string, leading space included. In " VIA
    // RELAY,GATE,WIDE" it starts at 12, beyond 9 but within the dual-port limit of 22; after
    // RELAY,WIDE,WIDE,K1 it starts at 25 and is reported again. Where ECHO and GATE both occur on
    // HF, the ECHO warning comes first.
    struct Case {
        const char* path;
        bool hf;
        float dualPort;
        const char* first;  // first warning line, or empty for none
    } cases[] = {
        {" VIA RELAY,WIDE", false, 0, ""},
        {" VIA WIDE,WIDE,WIDE", false, 0, " Please do not do W,W,W  unless it is very urgent! "},
        {" VIA RELAY,WIDE,WIDE", false, 0, ""},
        {" VIA ECHO", true, 0, " You have ECHO in your HF path!  Every packet from "},
        {" VIA ECHO,GATE,WIDE", true, 0, " You have ECHO in your HF path!  Every packet from "},
        {" VIA RELAY,GATE,WIDE", true, 0, " Do you really need to digipeat on HF?.  This cuts "},
        {" VIA GATE,WIDE", true, 0, ""},  // GATE at position 6: not beyond the 9th character
        {" VIA RELAY,GATE,WIDE", false, 0, " You have GATE in your VHF path!  This is bad!  HF "},
        // A dual-port TNC moves the GATE limit to 22 characters.
        {" VIA RELAY,GATE,WIDE", false, 1, ""},
        {" VIA RELAY,WIDE,WIDE,K1,GATE,WIDE", false, 2,
         " You have GATE in your VHF path!  This is bad!  HF "},
        {" VIA WIDE,WIDE,WIDE,GATE,X", false, 1,
         " Please do not do W,W,W  unless it is very urgent! "},
        {" VIA WIDE,WIDE,WIDE", true, 0, ""},  // W,W,W is a VHF rule
    };
    for (const Case& c : cases) {
        st.settings.unprotoPath = c.path;
        st.settings.hfMode = c.hf ? -1 : 0;
        st.settings.dualPortMode = c.dualPort;
        std::vector<std::string> lines = pathWarningLines(st);
        if (*c.first == '\0') {
            EXPECT_TRUE(lines.empty()) << c.path;
        } else {
            ASSERT_FALSE(lines.empty()) << c.path;
            EXPECT_EQ(lines[0], c.first) << c.path;
        }
    }
}

TEST_F(SendToTncTest, WarningBoxAndMorseQuestionThenTheLineGoesOut) {
    st.settings.unprotoPath = " VIA WIDE,WIDE,WIDE";
    // Tones from the setup would shift the indexes checked below.
    fake.speaker.tones.clear();
    SendToTnc(st, kSendSingle, "Hello   ");
    // The warning does not hold the line back, and the trailing spaces are not sent.
    EXPECT_EQ(tnc.take(), "Hello\r");
    EXPECT_EQ(cols(row(7), 17, 67), " Please do not do W,W,W  unless it is very urgent! ");
    EXPECT_EQ(cols(row(8), 17, 67), " You could be reducing chanel capacity by a factor ");
    EXPECT_EQ(cols(row(9), 17, 67), " of 27 TIMES! If there are 3 or more W digis here. ");
    // Red box behind the lines.
    EXPECT_EQ(st.platform.display.point(125, 5.5 * 14 + 2), 12);
    // Tone 13, then "?" in Morse (..--..): more tones than the send tone alone.
    ASSERT_GE(fake.speaker.tones.size(), 2u);
    EXPECT_EQ(fake.speaker.tones[0].frequency, 3000);
    EXPECT_EQ(rtrim(cols(row(1), 61, 80)), "Sending to TNC");
}

TEST_F(SendToTncTest, KindsAboveTwoAndDozingSkipTheWarning) {
    st.settings.unprotoPath = " VIA WIDE,WIDE,WIDE";
    SendToTnc(st, kSendPlain, "x");
    EXPECT_EQ(rtrim(row(7)), "");
    // An own report would normally bring the warning, so the silence here comes from dozing.
    st.exec.dozing = true;
    fake.speaker.tones.clear();
    SendToTnc(st, kSendOwnReport, "y");
    EXPECT_TRUE(fake.speaker.tones.empty());
    EXPECT_EQ(tnc.take(), "x\ry\r");
}

TEST_F(SendToTncTest, DualPortRepeatsOwnReportsOnTheOtherPort) {
    // This switch must be on as well; dualPortMode alone only selects which port commands are
    // used.
    st.settings.twoPort = -1;
    struct Case {
        float kind;
        bool hf;
        const char* bytes;
    } cases[] = {
        {1, false, "R\r~aR\r|A"},
        {2, false, "R\r|0R\r|A"},
        {1, true, "R\r|AR\r~a"},
        {2, true, "R\r|AR\r|0"},
    };
    // The line goes out on the current port, then a port command, the line again and the command
    // that returns. Kind 1 on VHF sends R, ~a, R, |A; on HF the two commands change places. Kind 2
    // uses |0 where kind 1 has ~a.
    for (const Case& c : cases) {
        st.settings.dualPortMode = c.kind;
        st.settings.hfMode = c.hf ? -1 : 0;
        SendToTnc(st, kSendOwnReport, "R");
        EXPECT_EQ(tnc.take(), c.bytes) << c.kind << " " << c.hf;
    }
    // A single send is not repeated.
    SendToTnc(st, kSendSingle, "S");
    EXPECT_EQ(tnc.take(), "S\r");
    // Without the dual-port switch nothing is repeated.
    st.settings.twoPort = 0;
    SendToTnc(st, kSendOwnReport, "T");
    EXPECT_EQ(tnc.take(), "T\r");
}

TEST_F(SendToTncTest, LastTransmitTimeAndNoTncPort) {
    // Moving the clock on makes sure the time checked below was set by this send.
    fake.clock.advance(100);
    SendToTnc(st, kSendSingle, "a");
    EXPECT_NEAR(st.tnc.lastTransmit, now(), 1e-9);
    st.platform.ports.port(1).close();
    SendToTnc(st, kSendOwnReport, "b");
    // With the port closed the line is dropped without raising an error, so only "a" was written.
    EXPECT_EQ(st.trap.code, 0);
    EXPECT_EQ(tnc.take(), "a\r");
}

}  // namespace
}  // namespace zelt::test
