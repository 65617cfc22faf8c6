/*
 * Checks how parseHeader sorts a monitor line by its source, destination, path and first
 * information characters, leaving a tag and returning a report class. A table pairs lines with
 * settings, often the same line under two settings, so that a row shows which switch changes the
 * outcome. Further tests check the fields left in the packet and the special handling of the
 * station's own packet when it comes back digipeated. Lines go straight to the parser, so the line
 * buffer and the receive pass play no part.
 */
#include "decode/HeaderParser.h"

#include <gtest/gtest.h>

#include <functional>

#include "DecodeFixture.h"

namespace zelt::test {
namespace {

class HeaderTest : public DecodeTest {
protected:
    // Parses a line as the receive pass would after its pre-decoding.
    int parse(const std::string& line) {
        // A fresh packet for each call, so that no name, destination or column from an earlier
        // line can satisfy a later check.
        st.decode.pkt = Packet{};
        st.decode.pkt.line = line;
        return parseHeader(st);
    }
};

TEST_F(HeaderTest, TagsAndReportClasses) {
    // The rows with "\x1d" and "\x1c" split the literal before "abc123" on purpose: a hex escape
    // takes every hex digit that follows, and a, b, c, 1, 2 and 3 all are.
    struct Case {
        const char* line;
        const char* tag;
        int reportClass;
        std::function<void(Station&)> setup;
    } cases[] = {
        {"N0ABC>ZELT,WIDE:!4903.50N/07201.75W>", "ZEL", 1, nullptr},
        {"N0ABC>BEACON:hello", "ZEL", 1, nullptr},
        {"N0ABC>WX:hello", "ZEL", 1, nullptr},
        {"N0ABC>TEST,RELAY*:hello", "ZEL", 1, nullptr},
        {"N0ABC>QST:hello", "ZEL", 1, nullptr},
        {"N0ABC>OTHER:hello", "To?", 0, nullptr},
        {"N0ABC>OTHER:hello", "ZEL", 1, [](Station& s) { s.settings.otherFilter = 0; }},
        {"N0ABC>OTHER:]>[FM18", "ZEL", 1, nullptr},
        {"N0ABC>Z:hello", "To?", 0, nullptr},       // a destination too short for a class
        {"N0ABC>OTHER:`abc123", "Vek-E", 99, nullptr},
        {"N0ABC>OTHER:'abc123", "Old-E", 99, nullptr},
        {"N0ABC>OTHER:\x1d" "abc123", "Vek-b", 99, nullptr},
        {"AB>ZELT:hello", "No>:", 0, nullptr},       // source of 2 characters
        {"N0ABCDEFGHIJ>ZELT:hello", "No>:", 0, nullptr},
        {"no header at all", "No>:", 0, nullptr},
        {"N0ABC>ZELT:ab", "Hdr?", 0, nullptr},       // information field too short
        {"N0ABC>ZELT", "Hdr?", 0, nullptr},          // no colon
        {"N0ABC>ZELT,WIDE*:hello", "Via?", 0, [](Station& s) { s.exec.sw.directOnly = true; }},
        {"N0ABC>ZELT,WIDE:hello", "ZEL", 1, [](Station& s) { s.exec.sw.directOnly = true; }},
        // A "*" in the information field does not make a packet digipeated.
        {"N0ABC>ZELT:;OBJ*ECT  *hello", "ZEL", 1, [](Station& s) { s.exec.sw.directOnly = true; }},
        {"N0ABC>ZELT,GATE*:hello", "GFL*", 0, [](Station& s) { s.settings.hfGate = -1; }},
        {"N0CALL>ZELT:!4903.50N/07201.75W>", "My:", 0, nullptr},
        {"N0CALL>ZELT:!4903.50N/07201.75W>", "ZEL", 1, [](Station& s) { s.settings.masterSlave = 1; }},
        {"N0ABC>SPCL:hello", "ZEL", 1, [](Station& s) { s.exec.sw.specialMode = true; }},
        {"N0ABC>ZELT:hello", "To?", 0, [](Station& s) { s.exec.sw.specialMode = true; }},
        {"N0ABC>NET1:hello", "ZEL", 1, [](Station& s) { s.settings.altNetTo = "NET1"; }},
        {"N0ABC>ZELT:hello", "To?", 0, [](Station& s) { s.settings.altNetTo = "NET1"; }},
        {"N0ABC>WIDE>ZELT:hello", "ZEL", 1, [](Station& s) { s.settings.tncType = -1; }},
        {"N0ABC>DGPS:0123456789012345678.xx", "ZEL", 1, nullptr},
        {"N0ABC>DGPS:no position here", "DGPS", 0, nullptr},
        {"N0ABC>ID,WIDE:N0ABC/R", "ZEL", 1, nullptr},
        {"N0ABC>CQ:hello", "ZEL", 1, nullptr},
        {"N0ABC>GPSXYZ:hello", "ZEL", 1, nullptr},
        {"N0ABC>QTH:hello", "ZEL", 1, nullptr},
        {"N0ABC>ZELT:\x1c" "abc123", "Old-b", 99, nullptr},
        // The source's own "*" is no digipeater mark.
        {"N0ABC*>ZELT:hello", "ZEL", 1, [](Station& s) { s.exec.sw.directOnly = true; }},
        {"N0ABC>ZELT,RELAY,WIDE*:hello", "Via?", 0, [](Station& s) { s.exec.sw.directOnly = true; }},
        {"N0ABC>ZELT,GATE*:hello", "ZEL", 1, nullptr},  // HFgate off
        {"N0ABC>ZELT:ab", "ZEL", 1, [](Station& s) { s.settings.spaceFormat = -1; }},
        {"N0ABC>GAME:hello", "ZEL", 1, [](Station& s) { s.exec.sw.gameMode = true; }},
        {"N0ABC>ZELT:hello", "To?", 0, [](Station& s) { s.exec.sw.gameMode = true; }},
        {"N0ABC>OTHER:123456789:ACK1", "ZEL", 1, [](Station& s) { s.exec.sw.specialMode = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The framework runs SetUp once per test, not per row, so it is repeated here. The order
        // matters: SetUp restores the own call, the next two lines put settings and switches back
        // to their defaults, and only then may the row change them.
        DecodeTest::SetUp();
        st.settings = Settings{};
        st.exec.sw = ExecSwitches{};
        // An empty std::function throws when called, so rows with nullptr must be skipped.
        if (c.setup) c.setup(st);
        EXPECT_EQ(parse(c.line), c.reportClass);
        EXPECT_EQ(st.decode.tag, c.tag);
    }
}

TEST_F(HeaderTest, NameDestinationAndPositions) {
    // Columns count from 1. S is the last column before ">", here the "*" in column 9, and K is
    // the colon in column 27. The name loses its "*" and is padded to 9 characters.
    parse("N0ABC-12*>ZELT,RELAY*,WIDE:hello");
    EXPECT_EQ(st.decode.pkt.name, "N0ABC-12 ");
    EXPECT_EQ(st.decode.pkt.dest, "ZELT");
    EXPECT_EQ(st.decode.pkt.S, 9);
    EXPECT_EQ(st.decode.pkt.K, 27);

    parse("N0ABCDEFGH>ZELT:hello");  // a 10-character source is cut to 9
    EXPECT_EQ(st.decode.pkt.name, "N0ABCDEFG");
    // The comma and slash here lie behind the colon, whereas the slash in the next line stands
    // before it and ends the destination.
    parse("N0ABC>ZELTXYZ:a,b/c");    // never past the colon
    EXPECT_EQ(st.decode.pkt.dest, "ZELTXYZ");
    parse("N0ABC>BEACON/WIDE:hello");
    EXPECT_EQ(st.decode.pkt.dest, "BEACON");
    // S is 5 and K is 18. With the last argument true the destination is taken after the second
    // ">", giving ZELT in columns 12 to 15 and not WIDE.
    EXPECT_EQ(destinationOf("N0ABC>WIDE>ZELT,X:hi", 5, 18, true), "ZELT");
}

TEST_F(HeaderTest, DigipeatedOwnPacketInSpaceFormatCongratulates) {
    st.settings.spaceFormat = -1;
    // Own call as source plus a "*" in the path: the packet was repeated and heard back. It is
    // still tagged "My:", like any own packet in this test.
    parse("N0CALL>ZELT,ARISS*:!4903.50N/07201.75W>");
    EXPECT_EQ(st.decode.tag, "My:");
    EXPECT_NE(fs.fake.display.textRow(0, st.exec.geo.statusRow2).find("CONGRATS!!!"),
              std::string::npos);
    EXPECT_FALSE(fs.fake.speaker.tones.empty());  // "HI HI HI" in Morse
    // Both own report periods become the maximum period, due that much later.
    const double now = fs.fake.clock.seconds();
    // The periods are in seconds, so 1800 is half an hour, and the due times below must move along
    // with them.
    EXPECT_EQ(st.xmit.positPeriod, 1800);
    EXPECT_EQ(st.xmit.statusPeriod, 1800);
    EXPECT_NEAR(st.xmit.nextPositTime, now + 1800, 1e-6);
    EXPECT_NEAR(st.xmit.nextStatusTime, now + 1800, 1e-6);

    // Heard back without a digipeater: no congratulation, the periods stay.
    st.xmit.positPeriod = 30;
    // Space format is still on, so the missing "*" is what makes the difference. The period was
    // set to 30 first because the 1800 left by the first packet would hide a second change.
    parse("N0CALL>ZELT:!4903.50N/07201.75W>");
    EXPECT_EQ(st.decode.tag, "My:");
    EXPECT_EQ(st.xmit.positPeriod, 30);
}

}  // namespace
}  // namespace zelt::test
