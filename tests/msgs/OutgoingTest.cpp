// The outgoing line buffer: finishing lines, the delivery pass and its
// retries, acknowledgements, composing and erasing.
#include <gtest/gtest.h>

#include "MsgFixture.h"
#include "msgs/MessageCommands.h"
#include "msgs/Messages.h"
#include "xmit/Paths.h"

namespace zelt::test {
namespace {

using Lines = std::vector<std::string>;

class Outgoing : public MsgTest {
protected:
    void add(const std::string& line) {
        ASSERT_TRUE(appendOutgoingLine(st, line));
    }
    // Runs the delivery pass; returns the packets it sent.
    Lines pass(const std::string& key = "") {
        tnc.take();
        MsgPass(st, key);
        return packets();
    }
    // Composes with the keys typed (the command key first: "S" or F2).
    void compose(const std::string& commandKey, const std::string& typed) {
        st.exec.lastKey = commandKey;
        fake.keyboard.type(typed);
        MsgCompose(st);
    }
    const std::string& out(int i) { return st.msgs.out[static_cast<std::size_t>(i)]; }
};

TEST_F(Outgoing, LinesArePaddedAndNumbered) {
    add("To K1ABC    :abc");                       // 16 characters: 4 blanks
    add("To K1ABC    :exactly twenty ch");
    EXPECT_EQ(out(1), "To K1ABC    :abc    {1");
    EXPECT_EQ(out(2), "To K1ABC    :exactly twenty ch{2");
    EXPECT_EQ(st.msgs.outNextTime[1], now() - 1);  // due at once
    EXPECT_EQ(st.msgs.outPeriod[1], 8);
    EXPECT_EQ(rtrim(st.allPage.lines[1]), ">K1ABC    251230 :abc    {1");

    // The identifiers run "1" to "Z", then "0", "1" ... (the 43rd is "0").
    std::string ids;
    st.msgs.idCounter = 0;
    for (int i = 0; i < 44; ++i) ids += nextIdentifier(st);
    EXPECT_EQ(ids, "123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ01");

    // Lines to LOG are logged, not stored; the buffer ends at 10 lines.
    add("To LOG      :a note");
    EXPECT_EQ(st.msgs.outCount, 2);
    EXPECT_EQ(rtrim(st.allPage.lines[st.allPage.count]), "LOG NOTE: 251230 :a note");
    for (int i = 3; i <= 10; ++i) add("To W2XYZ    :more");
    EXPECT_FALSE(appendOutgoingLine(st, "To W2XYZ    :eleventh"));
    EXPECT_EQ(st.msgs.outCount, 10);
}

TEST_F(Outgoing, RetriesGrowByTheFactorUpToTheCeiling) {
    add("To K1ABC    :hello");
    const double periods[] = {14.8, 25.68, 43.088, 70.94, 115.5, 186.8, 300.9,
                              483.4, 775.5, 1200, 1200};
    double lastSend = now();
    EXPECT_EQ(pass(), Lines{"K1ABC    :hello    {1"});
    for (double period : periods) {
        EXPECT_NEAR(st.msgs.outPeriod[1], period, 0.1);
        EXPECT_TRUE(st.xmit.messagesWaiting);
        EXPECT_EQ(st.xmit.nextMessageTime, st.msgs.outNextTime[1]);
        // Not yet due just before the time, sent just after it.
        fake.clock.advance(st.msgs.outNextTime[1] - now() - 0.5);
        EXPECT_EQ(pass(), Lines{});
        fake.clock.advance(0.6);
        const double t = now();
        EXPECT_EQ(pass(), Lines{"K1ABC    :hello    {1"});
        EXPECT_NEAR(t - lastSend, period, 0.5);
        lastSend = t;
    }
}

TEST_F(Outgoing, OneLineToEachAddresseeUntilAcknowledged) {
    add("To K1ABC    :first line");
    add("To K1ABC    :second line");
    add("To W2XYZ    :other station");
    add("To REPLY    :never sent");
    add("To MSG      :never sent");
    EXPECT_EQ(pass(), (Lines{"K1ABC    :first line{1", "W2XYZ    :other station{3"}));
    fake.clock.advance(15);
    EXPECT_EQ(pass(), (Lines{"K1ABC    :first line{1", "W2XYZ    :other station{3"}));

    // The ack sends the next line of the conversation at once.
    EXPECT_EQ(packetsOf(feed("K1ABC>ZELT::N0CALL   :ack1")), Lines{"K1ABC    :second line{2"});
    EXPECT_TRUE(isAcked(out(1)));
    EXPECT_EQ(st.msgs.outPeriod[2], 14.8);
    fake.clock.advance(1);
    EXPECT_EQ(pass(), Lines{}) << "both lines wait for their retry";

    // Nothing while transmitting is off, unless forced.
    st.exec.transmitEnabled = false;
    fake.clock.advance(100);
    EXPECT_EQ(pass(), Lines{});
    st.xmit.forcedMarker = "X";
    const double period = st.msgs.outPeriod[2];
    EXPECT_EQ(pass(), (Lines{"K1ABC    :second line{2", "W2XYZ    :other station{3"}));
    EXPECT_EQ(st.msgs.outPeriod[2], period) << "a forced send does not grow the period";
}

TEST_F(Outgoing, TheXmtKeysSplitBulletinsFromMessages) {
    add("To K1ABC    :message");
    add("To BLN1     :bulletin one");
    add("To BLNA     :announcement");
    st.xmit.forcedMarker = "X";
    EXPECT_EQ(pass("B"), (Lines{"BLN1     :bulletin one{2", "BLNA     :announcement{3"}));
    EXPECT_EQ(pass("M"), Lines{"K1ABC    :message{1"});
    st.xmit.forcedMarker.clear();
    // Own bulletins are kept on the bulletin page.
    EXPECT_EQ(st.msgs.bulletinCount, 2);
    EXPECT_EQ(rtrim(st.msgs.bulletins[1]), "N0CALL> BLN1:bulletin one");

    // Numbered bulletins repeat without the ceiling, announcements with it.
    for (int i = 2; i <= 3; ++i) st.msgs.outPeriod[static_cast<std::size_t>(i)] = 1000;
    fake.clock.advance(1);
    for (int i = 1; i <= 3; ++i) st.msgs.outNextTime[static_cast<std::size_t>(i)] = now() - 1;
    pass();
    EXPECT_EQ(st.msgs.outPeriod[2], 1602);
    EXPECT_EQ(st.msgs.outPeriod[3], 1200);
}

TEST_F(Outgoing, ComposingAddressesAndPaths) {
    // "CALL/RX" addresses CALL over the saved path RX.
    st.settings.digiPaths[1] = "RX VIA WIDE2-2";
    compose("S", "k1abc/rx\rhello\r");
    EXPECT_EQ(out(1), "RX K1ABC    :hello    {1");
    EXPECT_EQ(pendingPath(st), " VIA WIDE2-2");
    // "S" defaults to the previous line's addressee and path.
    compose("S", "\rsecond\r");
    EXPECT_EQ(out(2), "RX K1ABC    :second    {2");
    // Fewer than two characters after "/": addressed as typed.
    compose("S", "W2XYZ/R\rthird\r");
    EXPECT_EQ(out(3), "To W2XYZ/R  :third    {3");
    // Bulletins number themselves: BLN1, BLN2 ...
    compose("S", "BLN1\rfirst bulletin\r");
    compose("S", "\rnext bulletin\r");
    EXPECT_EQ(outAddressee(out(5)), "BLN2     ");
    EXPECT_EQ(st.msgs.outCount, 5);
    EXPECT_EQ(st.exec.currentPage, "MSGS");
    EXPECT_EQ(rtrim(st.platform.display.textRow(0, firstMessageRow(st))), "RX K1ABC    :hello");
}

TEST_F(Outgoing, TheDefaultAddressee) {
    // F2 answers the newest sender without asking.
    st.msgs.in[1] = "W2XYZ    :are you there";
    st.msgs.inCount = 1;
    compose(std::string("\0<", 2), "yes I am here\r");
    EXPECT_EQ(out(1), "To W2XYZ    :yes I am here{1");
    // A hooked station comes first, and the hook is released.
    st.tables.plist[1] = fit("K9HOOK    @251230z4000.00N/07500.00W-Hooked", 80);
    st.tables.plistCount = 1;
    st.exec.selectedStation = 1;
    compose("S", "\rhi there\r");
    EXPECT_EQ(out(2), "To K9HOOK   :hi there{2");
    EXPECT_EQ(st.exec.selectedStation, -1);
    // F2 with no default asks.
    st.msgs = MsgState{};
    compose(std::string("\0<", 2), "N1NEW\rfirst contact\r");
    EXPECT_EQ(out(1), "To N1NEW    :first contact{1");
}

TEST_F(Outgoing, CopyingLogAndDroppedLines) {
    add("To K1ABC    :original text");
    // A single digit copies that line's text for editing.
    compose("S", "\r1\r more\r");
    EXPECT_EQ(out(2), "To K1ABC    :original text more{2");
    compose("S", "\r7\r");  // no line 7: the digit is the text
    EXPECT_EQ(out(3), "To K1ABC    :7    {3");
    // LOG notes go to the ALL page only.
    compose("S", "LOG\rworked the net\r");
    EXPECT_EQ(st.msgs.outCount, 3);
    EXPECT_EQ(rtrim(st.allPage.lines[st.allPage.count]), "LOG NOTE: 251230 :worked the net");
    // An empty text drops the line; so does a SLAVE for anything but bulletins.
    compose("S", "W2XYZ\r\r");
    st.settings.masterSlave = -1;
    compose("S", "W2XYZ\rnot allowed\r");
    EXPECT_EQ(st.msgs.outCount, 3);
    compose("S", "BLN1\rallowed\r");
    EXPECT_EQ(st.msgs.outCount, 4);
    EXPECT_TRUE(fake.keyboard.keys.empty());
}

TEST_F(Outgoing, AFullBufferLosesAnAcknowledgedLineOrRefuses) {
    for (int i = 1; i <= 10; ++i) add("To W2XYZ    :line " + std::to_string(i));
    const std::size_t before = tones();
    compose("S", "");
    EXPECT_EQ(st.msgs.outCount, 10);
    EXPECT_EQ(rtrim(row(st.exec.geo.statusRow2)), " *** Outgoing MSG buffer full!");
    EXPECT_GT(tones(), before);

    setCols(st.msgs.out[3], 13, 18, "*ACK* ");
    compose("S", "\rroom again\r");
    EXPECT_EQ(st.msgs.outCount, 10);
    EXPECT_EQ(out(3), "To W2XYZ    :line 4    {4");
    EXPECT_EQ(out(10), "To W2XYZ    :room again{;");
}

TEST_F(Outgoing, ErasingLines) {
    add("To K1ABC    :one");
    add("To K1ABC    :two");
    add("To K1ABC    :three");
    st.msgs.outPeriod[3] = 99;
    // Off the message page E only shows the page.
    st.exec.currentPage = "MAP";
    MsgErase(st);
    EXPECT_EQ(st.msgs.outCount, 3);
    EXPECT_EQ(st.exec.currentPage, "MSGS");
    // With no acknowledged line the operator names one.
    fake.keyboard.type("2");
    MsgErase(st);
    EXPECT_EQ(st.msgs.outCount, 2);
    EXPECT_EQ(out(2), "To K1ABC    :three    {3");
    EXPECT_EQ(st.msgs.outPeriod[2], 99);
    fake.keyboard.type("7");  // no line 7: nothing
    MsgErase(st);
    EXPECT_EQ(st.msgs.outCount, 2);
    // An acknowledged line goes without a question.
    setCols(st.msgs.out[2], 13, 18, "*ack* ");
    MsgErase(st);
    EXPECT_EQ(st.msgs.outCount, 1);
    EXPECT_TRUE(fake.keyboard.keys.empty());

    // K drops the first incoming line.
    st.msgs.in[1] = "K1ABC    :old";
    st.msgs.in[2] = "K1ABC    :new";
    st.msgs.inDuplicates[2] = 3;
    st.msgs.inCount = 2;
    deleteFirstIncoming(st);
    EXPECT_EQ(st.msgs.inCount, 1);
    EXPECT_EQ(st.msgs.in[1], "K1ABC    :new");
    EXPECT_EQ(st.msgs.inDuplicates[1], 3);
}

TEST_F(Outgoing, InMeteorScatterTheNewLineBecomesLineOne) {
    add("To K1ABC    :old line");
    st.exec.sw.meteorScatter = true;
    compose("S", "W2XYZ\rnew line\r");
    EXPECT_EQ(st.msgs.outCount, 1);
    EXPECT_EQ(out(1), "To W2XYZ    :new line{2");
}

}  // namespace
}  // namespace zelt::test
