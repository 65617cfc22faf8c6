#include "decode/ReceivePass.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "DecodeFixture.h"
#include "core/Record.h"
#include "exec/MainLoop.h"
#include "platform/SerialPort.h"
#include "support/Records.h"
#include "xmit/TncLink.h"

namespace zelt::test {
namespace {

// The station's TNC port on one side of a pty pair; the test writes the TNC's
// side.
class FramingTest : public DecodeTest {
protected:
    int master = -1;

    void SetUp() override {
        DecodeTest::SetUp();
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        fs.fake.ports.overridePort(1, ::ptsname(master));
        ASSERT_EQ(fs.fake.ports.open(1, 9600), 0);
        st.tnc.tncPort = 1;
        st.settings.tncPortEnabled = -1;
    }
    void TearDown() override {
        fs.fake.ports.port(1).close();
        if (master >= 0) ::close(master);
    }
    void tnc(const std::string& bytes) {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::tcdrain(master);
        ::usleep(2000);
        fs.fake.ports.pollAll();
    }
};

TEST_F(FramingTest, LineEndsAndTheOneSecondLimit) {
    tnc("first\r\nsecond\r\n\x01\x02" "stx kept\rpartial");
    EXPECT_EQ(readTncReply(st), "first");
    EXPECT_EQ(readTncReply(st), "second");  // the line feed is dropped
    EXPECT_EQ(readTncReply(st), "\x02" "stx kept");
    const double before = fs.fake.clock.seconds();
    EXPECT_EQ(readTncReply(st), "partial");
    EXPECT_GE(fs.fake.clock.seconds() - before, 1.0);
    EXPECT_LT(fs.fake.clock.seconds() - before, 1.1);
    EXPECT_TRUE(st.tnc.lineBuffer.empty());
}

TEST_F(FramingTest, ReceivePassDecodesEveryWaitingLine) {
    tnc("N0AAA>ZELT:!4903.50N/07201.75W>A\r\nN0AAB>ZELT:!4903.50N/07201.75W>B\r\n"
        "N0AAC>ZELT:!4903.50N/07201.75W>C\r\n");
    receivePass(st);
    EXPECT_EQ(st.tables.plistCount, 3);
    EXPECT_EQ(st.decode.packetCount, 3);
    EXPECT_EQ(rawLine(st, 0), "N0AAC>ZELT:!4903.50N/07201.75W>C");
}

TEST_F(FramingTest, OverlongLineLeavesAsItsHeadAndItsRestIsDropped) {
    // The line buffer never holds more than 4096 characters: what is there
    // then leaves as one line, and the rest of that line is dropped up to its
    // carriage return, however much of it looks like a packet.
    std::string line;
    st.tnc.lineBuffer = std::string(4000, 'A');
    tnc(std::string(200, 'B') + "\r" + "N0NEXT>ZELT:>next\r");
    ASSERT_TRUE(readTncLine(st, line));
    EXPECT_EQ(line, std::string(4000, 'A') + std::string(96, 'B'));
    ASSERT_TRUE(readTncLine(st, line));
    EXPECT_EQ(line, "N0NEXT>ZELT:>next");

    // The rest still arriving after the cut is dropped as it comes.
    st.tnc.lineBuffer = "N0LONG>ZELT:>" + std::string(4100, 'x');
    tnc("xxxN0TAIL>ZELT:>tail\r");
    tnc("N0NEXT>ZELT:>after the long line\r");
    receivePass(st);
    EXPECT_EQ(llistLine("N0TAIL"), "");
    EXPECT_NE(llistLine("N0NEXT").find(">after the long line"), std::string::npos);
}

TEST_F(FramingTest, PartialLineEndsOneSecondAfterItsLastCharacter) {
    // A line without its carriage return that came in the same read as a
    // complete line ends by itself 1 second after its last character; the
    // next packet, seconds later, is a line of its own.
    tnc("N0AAA>ZELT:>one\rN0AAB>ZELT:>two");
    receivePass(st);
    EXPECT_NE(llistLine("N0AAA"), "");
    EXPECT_EQ(llistLine("N0AAB"), "");
    fs.fake.clock.advance(0.5);
    EXPECT_FALSE(receiveDue(st)) << "half a second: the line may still go on";
    fs.fake.clock.advance(0.6);
    ASSERT_TRUE(receiveDue(st));
    receivePass(st);
    EXPECT_TRUE(rtrim(llistLine("N0AAB")).ends_with(">two")) << llistLine("N0AAB");
    fs.fake.clock.advance(5);
    tnc("N0AAC>ZELT:>three\r");
    ASSERT_TRUE(receiveDue(st));
    receivePass(st);
    EXPECT_TRUE(rtrim(llistLine("N0AAB")).ends_with(">two")) << llistLine("N0AAB");
    EXPECT_TRUE(rtrim(llistLine("N0AAC")).ends_with(">three")) << llistLine("N0AAC");
}

TEST_F(FramingTest, CommandRepliesLeaveTheMonitoredLinesToTheReceivePass) {
    // Packets heard while the station talks to the TNC in command mode: the
    // reply reader passes over them (a prompt glued before one is a reply of
    // its own) and the flush after the exchange drops only the TNC's echoes
    // and prompts.
    tnc("N0AAA>ZELT:>before the prompt\r\ncmd:");
    EXPECT_EQ(readTncReply(st), "cmd:");
    tnc("\r\ncmd:N0AAB>ZELT:>after the prompt\r\n");
    EXPECT_EQ(readTncReply(st), "");
    EXPECT_EQ(readTncReply(st), "cmd:");
    tnc("UNPROTO ZELT VIA WIDE\r\ncmd:N0AAC>ZELT:>during the flush\r\nconv\r\nN0AA");
    flushTnc(st);
    tnc("D>ZELT:>still arriving at the flush\r");
    receivePass(st);
    for (const char* name : {"N0AAA", "N0AAB", "N0AAC", "N0AAD"}) EXPECT_NE(llistLine(name), "") << name;
    EXPECT_EQ(st.decode.packetCount, 4) << "the echoes and replies are not decoded";
}

TEST_F(FramingTest, CarriageReturnsOnlyAndPortPrefixes) {
    tnc("N0AAA>ZELT:!4903.50N/07201.75W>A\rp2 N0AAB>ZELT:!4903.50N/07201.75W>B\r");
    receivePass(st);
    EXPECT_EQ(entry("N0AAA"), "N0AAA     !251230z4903.50N/07201.75W>A");
    EXPECT_EQ(entry("N0AAB"), "N0AAB     !251230z4903.50N/07201.75W>B");
    EXPECT_EQ(rawLine(st, 0), "p2 N0AAB>ZELT:!4903.50N/07201.75W>B");  // the ring keeps it as read
}

TEST_F(FramingTest, ReceiveBufferOverflowIsReported) {
    std::string flood(3000, 'x');
    ASSERT_EQ(::write(master, flood.data(), flood.size()), 3000);
    ::tcdrain(master);
    ::usleep(5000);
    readTncReply(st);
    EXPECT_EQ(st.trap.code, 69);
    EXPECT_NE(fs.fake.display.textRow(0, 1).find("Comm-buffer-overflow"), std::string::npos);
}

// A line whose second half reaches the port while the reply reader waits
// for it: the two reads are joined into one line, and the rest's arrival ends
// the wait at once.
TEST(SplitLines, ALineSplitAcrossReadsIsJoined) {
    FakePlatform fake;
    Station st(fake.platform);
    fake.display.setMode(9);
    fake.clock.set(2026, 5, 25, 12, 30, 0);
    st.settings.clockIsUtc = -1;
    st.exec.ownCall = "N0CALL   ";
    st.tables.plist[0] = record("N0CALL    @251230z4000.00N/07500.00W-Own station");
    st.exec.currentPage = page::kOther;

    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    fake.ports.overridePort(1, ::ptsname(master));
    ASSERT_EQ(fake.ports.open(1, 9600), 0);
    st.tnc.tncPort = 1;
    st.settings.tncPortEnabled = -1;

    const std::string first = "N0AAA>ZELT:!4903.5";
    ASSERT_EQ(::write(master, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    ::tcdrain(master);
    ::usleep(2000);
    fake.ports.pollAll();
    fake.pump.arriveAfter(0.3, [master] {
        const std::string rest = "0N/07201.75W>Split\r\n";
        (void)::write(master, rest.data(), rest.size());
        ::tcdrain(master);
        ::usleep(2000);
    });
    const double before = fake.clock.seconds();
    receivePass(st);
    EXPECT_NEAR(fake.clock.seconds() - before, 0.3, 1e-6);
    EXPECT_EQ(st.decode.packetCount, 1);
    ASSERT_EQ(st.tables.plistCount, 1);
    EXPECT_EQ(rtrim(st.tables.plist[1]), "N0AAA     !251230z4903.50N/07201.75W>Split");
    fake.ports.port(1).close();
    ::close(master);
}

TEST(LineBuffer, TakesLinesFromTheFrontAcrossAppends) {
    TncLineBuffer b;
    std::string line;
    EXPECT_FALSE(b.takeLine(line));
    b += "one\rtw";
    EXPECT_TRUE(b.hasLine());
    EXPECT_TRUE(b.takeLine(line));
    EXPECT_EQ(line, "one");
    EXPECT_FALSE(b.hasLine());
    EXPECT_EQ(b.view(), "tw");
    b += "o\rthree";
    EXPECT_TRUE(b.takeLine(line));
    EXPECT_EQ(line, "two");
    EXPECT_EQ(b.size(), 5u);
    b.take(line, 3);
    EXPECT_EQ(line, "thr");
    EXPECT_EQ(b.view(), "ee");
    b = std::string("new\r");
    EXPECT_TRUE(b.takeLine(line));
    EXPECT_EQ(line, "new");
    EXPECT_TRUE(b.empty());

    // Many lines: each is taken whole, in order, and the taken text is dropped.
    std::string many;
    for (int i = 0; i < 2000; ++i) many += "line " + std::to_string(i) + "\r";
    b += many;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(b.takeLine(line));
        ASSERT_EQ(line, "line " + std::to_string(i));
    }
    EXPECT_TRUE(b.empty());
}

class PreDecodeTest : public DecodeTest {};

TEST_F(PreDecodeTest, PrefixesJunkAndLength) {
    feed("p1 N0AAA>ZELT:!4903.50N/07201.75W>Port one");
    EXPECT_EQ(entry("N0AAA"), "N0AAA     !251230z4903.50N/07201.75W>Port one");
    feed("\x07xyzN0AAB>ZELT:!4903.50N/07201.75W>Junk");
    EXPECT_EQ(entry("N0AAB"), "N0AAB     !251230z4903.50N/07201.75W>Junk");

    // 150 characters are decoded, 151 are "Long".
    std::string base = "N0AAC>ZELT:!4903.50N/07201.75W>";
    std::string l150 = base + std::string(150 - base.size(), 'x');
    feed(l150);
    EXPECT_NE(entry("N0AAC"), "");
    std::string l151 = "N0AAD>ZELT:!4903.50N/07201.75W>" + std::string(120, 'x');
    ASSERT_EQ(l151.size(), 151u);
    feed(l151);
    EXPECT_EQ(entry("N0AAD"), "");
    EXPECT_EQ(st.decode.tag, "Long");
    EXPECT_EQ(cols(packetLine(), 2, 5), "Long");
}

TEST_F(PreDecodeTest, PacketLineShowsTheLineAndItsTag) {
    feed("N0AAA>ZELT:>Hello there");
    std::string row = packetLine();
    EXPECT_EQ(cols(row, 2, 5), "New:");
    EXPECT_EQ(cols(row, 6, 27), "N0AAA>ZELT:>Hello ther");
    st.settings.junkFilter = -1;
    feed("N0AAB>ZELT:>Bad\x01text");
    EXPECT_NE(packetLine().find("Embedded Ctrl-Chars.  Packet not displayed"), std::string::npos);
    st.exec.selectedStation = 1;  // a hooked station keeps the row for itself
    feed("N0AAC>ZELT:>Something else");
    EXPECT_EQ(packetLine().find("N0AAC"), std::string::npos);
}

TEST_F(PreDecodeTest, JunkSourceLatch) {
    std::string tail = "- <";
    std::string junk = "N0AAA>ZELT:>" + std::string(70, 'j') + "xx" + tail + "x";
    feed(junk);
    EXPECT_TRUE(st.decode.junkLatch);
    feed("N0AAB>ZELTW:>" + std::string(60, 'k'));
    EXPECT_EQ(st.decode.tag, "HRD:");
    EXPECT_EQ(llistLine("N0AAB"), "");
}

TEST_F(PreDecodeTest, RawLineRingKeepsThirteenLines) {
    for (int i = 0; i < 20; ++i) feed("N0AAA>ZELT:>line " + std::to_string(i));
    feed("ab");  // too short for the ring
    EXPECT_EQ(rawLine(st, 0), "N0AAA>ZELT:>line 19");
    EXPECT_EQ(rawLine(st, 12), "N0AAA>ZELT:>line 7");
    EXPECT_EQ(st.decode.packetCount, 21);
}

TEST_F(PreDecodeTest, AtMostOneHundredLinesAPass) {
    for (int i = 0; i < 150; ++i) st.tnc.lineBuffer += "N0AAA>ZELT:>line " + std::to_string(i) + "\r";
    receivePass(st);
    EXPECT_EQ(st.decode.packetCount, 100);
    receivePass(st);
    EXPECT_EQ(st.decode.packetCount, 150);
}

TEST_F(PreDecodeTest, HeardListPathLinesAndDirectMark) {
    feed("N0AAA>ZELT,RELAY*,WIDE:>via a digi");
    int l = findInLList(st, "N0AAA    ");
    ASSERT_GT(l, 0);
    EXPECT_EQ(rtrim(st.tables.pathLines[static_cast<std::size_t>(l)]), " N0AAA>ZELT,RELAY*,WIDE:");
    feed("N0AAA>ZELT:>direct");
    EXPECT_EQ(rtrim(st.tables.pathLines[static_cast<std::size_t>(l)]), "*N0AAA>ZELT:");
    feed("N0AAA>ZELT,RELAY*:>digi again");  // heard direct once: the mark stays
    EXPECT_EQ(rtrim(st.tables.pathLines[static_cast<std::size_t>(l)]), "*N0AAA>ZELT,RELAY*:");
    EXPECT_EQ(colChar(st.tables.heard[static_cast<std::size_t>(l)], 1), static_cast<char>(32 + 3));
}

}  // namespace
}  // namespace zelt::test
