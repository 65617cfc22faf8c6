/*
 * Tests the packets by which another station changes this one: a symbol table that replaces the
 * SSID symbols, and a silence command that stops transmitting. The parse tests check the fixed
 * character positions alone. The station tests feed whole packets and look at the transmit flag,
 * the screen and the heard list, where a packet that was not obeyed ends up as a status text. Once
 * silenced, the station transmits again only after XmtCycle has run past the time limit.
 */
#include "decode/RemoteControl.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"
#include "decode/PositionDecode.h"
#include "exec/Screen.h"
#include "xmit/Scheduler.h"

namespace zelt::test {
namespace {

// A remote silence: the numbers in positions 12-14 and 25-27, the hour in
// 19-20 and the day of the month in 32-33.
std::string silence(const std::string& first, const std::string& hour, const std::string& second,
                    const std::string& day) {
    // The fields are found by position, so each argument must have its full width: 3, 2, 3 and 2
    // characters. A shorter number needs a leading blank, as in " 12".
    return "!ZELTM>QRT " + first + " at " + hour + "h   " + second + " on " + day + " please";
}

// The length must be exactly 22: the 7 characters of the heading and one symbol for each of the
// SSIDs 1 to 15.
TEST(RemoteControlParse, SymbolTableNeeds15PrintableCharacters) {
    EXPECT_EQ(parseSymbolTable("!ZELT1<abcdefghijklmno"), "abcdefghijklmno");
    EXPECT_FALSE(parseSymbolTable("!ZELT1<abcdefghijklmn"));     // 21 characters
    EXPECT_FALSE(parseSymbolTable("!ZELT1<abcdefghijklmnop"));   // 23
    EXPECT_FALSE(parseSymbolTable("!ZELT1<abcdefg ijklmno"));    // a blank
    EXPECT_FALSE(parseSymbolTable("!ZELT1<abcdefg\x01ijklmno"));  // a control character
    EXPECT_FALSE(parseSymbolTable("!ZELT2<abcdefghijklmno"));
}

TEST(RemoteControlParse, SilenceFieldsAndTheCheckValue) {
    std::optional<SilenceCommand> c = parseSilence(silence("123", "12", "457", "25"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->hour, "12");
    EXPECT_EQ(c->day, "25");
    EXPECT_EQ(c->first, 123);
    EXPECT_EQ(c->second, 457);
    EXPECT_TRUE(silenceCheckMatches(*c, kDefaultSilenceCheck));
    // A check value of 0 matches no command, whatever its numbers are.
    EXPECT_FALSE(silenceCheckMatches(*c, 0));  // switched off
    EXPECT_FALSE(silenceCheckMatches(*parseSilence(silence("457", "12", "123", "25")), 1));
    // Both numbers must be three digits.
    EXPECT_EQ(parseSilence(silence(" 12", "12", "457", "25"))->first, -1);
    // A bad number does not make the parse fail; it is marked with -1 and the command is refused
    // later by the check.
    EXPECT_EQ(parseSilence(silence("123", "12", "45x", "25"))->second, -1);
    EXPECT_FALSE(parseSilence("!ZELTX>"));
}

class RemoteTest : public DecodeTest {};

TEST_F(RemoteTest, SymbolTablePacketReplacesTheSsidSymbols) {
    feed("N0REM>ZELT:!ZELT1<abcdefghijklmno");
    EXPECT_EQ(st.maps.ssidSymbols, "abcdefghijklmno");
    EXPECT_EQ(llistLine("N0REM"), "");  // nothing else decoded
    // SSID 2 takes the second of the 15 characters, here b, in the table /.
    EXPECT_EQ(defaultSymbolForName(st, "N0ABC-2  "), "/b");
    feed("N0REM>ZELT:!ZELT1<ABCDEFGHIJKLMNOP");  // 23 characters: a status text
    EXPECT_EQ(st.maps.ssidSymbols, "abcdefghijklmno");
    EXPECT_EQ(llistLine("N0REM"), "N0REM     251230 !ZELT1<ABCDEFGHIJKLMNOP");
}

// The hour is tested before the packet is shown, the day and the check value after it: with the
// wrong hour the screen stays blank, with the wrong day the packet appears but silences nothing.
TEST_F(RemoteTest, SilenceNeedsTheHourTheDayAndTheCheckValue) {
    struct Case {
        const char* why;
        std::string packet;
        bool silenced;
        bool shown;
    } cases[] = {
        {"all three right", silence("123", "12", "457", "25"), true, true},
        {"another hour", silence("123", "13", "457", "25"), false, false},
        {"another day", silence("123", "12", "457", "24"), false, true},
        {"a wrong check value", silence("123", "12", "456", "25"), false, true},
        {"numbers that are not three digits", silence(" 12", "12", "457", "25"), false, true},
    };
    // Each round starts with transmitting on, no silence, a blank row 12 and, from the end of the
    // round before, an empty heard list. Otherwise a result could be left over from an earlier
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        st.exec.transmitEnabled = true;
        clearSilence(st);
        printAt(st, 12, 20, std::string(60, ' '));
        feed("N0REM>ZELT:" + c.packet);
        EXPECT_EQ(!st.exec.transmitEnabled, c.silenced);
        EXPECT_EQ(netMinimized(st), c.silenced);
        // Screen columns count from 1 and the string from 0, so column 20 is index 19.
        EXPECT_EQ(fs.fake.display.textRow(0, 12).substr(19, 10) == "!ZELTM>QRT", c.shown);
        // A packet that silences nothing goes on as a status text.
        EXPECT_EQ(llistLine("N0REM").empty(), c.silenced);
        st.tables.llistCount = 0;
    }
}

// A silence that starts at second 0 of the day must still count as in force. It holds at 390
// seconds and is over at 401. The second one runs from 23:59:00, so 0:05:00 is 360 seconds and
// 0:05:41 is 401, although the time of day has become smaller.
TEST_F(RemoteTest, SilenceAtMidnightHoldsFor400SecondsAcrossIt) {
    st.settings.tncPortEnabled = -1;  // else the status bar keeps transmitting off
    fs.fake.clock.set(2026, 5, 25, 0, 0, 0);
    feed("N0REM>ZELT:" + silence("123", "00", "457", "25"));
    ASSERT_FALSE(st.exec.transmitEnabled);
    EXPECT_TRUE(netMinimized(st));
    fs.fake.clock.set(2026, 5, 25, 0, 6, 30);
    XmtCycle(st);
    EXPECT_FALSE(st.exec.transmitEnabled);
    fs.fake.clock.set(2026, 5, 25, 0, 6, 41);
    XmtCycle(st);
    EXPECT_TRUE(st.exec.transmitEnabled);

    // Started just before midnight, it counts on after it.
    fs.fake.clock.set(2026, 5, 25, 23, 59, 0);
    feed("N0REM>ZELT:" + silence("123", "23", "457", "25"));
    ASSERT_FALSE(st.exec.transmitEnabled);
    fs.fake.clock.set(2026, 5, 26, 0, 5, 0);
    XmtCycle(st);
    EXPECT_FALSE(st.exec.transmitEnabled);
    fs.fake.clock.set(2026, 5, 26, 0, 5, 41);
    XmtCycle(st);
    EXPECT_TRUE(st.exec.transmitEnabled);
}

TEST_F(RemoteTest, RemoteSettingsFileSetsTheCheckValueAndTheSenders) {
    fs.fake.dir.write("REMOTE.CFG",
                      "# remote control\r\nSILENCE 998001\r\nSENDERS n0rem, K1BOSS\r\nbad line\r\n");
    // Names are stored in capitals and without blanks, and a line with an unknown keyword is
    // passed over.
    loadRemoteSettings(st);
    EXPECT_EQ(st.decode.remote.silenceCheck, 998001);
    EXPECT_EQ(st.decode.remote.silenceSenders, (std::vector<std::string>{"N0REM", "K1BOSS"}));

    feed("N0REM>ZELT:" + silence("123", "12", "457", "25"));  // the old value
    EXPECT_TRUE(st.exec.transmitEnabled);
    // The numbers are right here (999 x 999 = 998001), so only the sender can be the reason for
    // the refusal. Both refused packets come before the accepted one, because transmitting stays
    // off after that.
    feed("N0XXX>ZELT:" + silence("999", "12", "999", "25"));  // not an allowed sender
    EXPECT_TRUE(st.exec.transmitEnabled);
    feed("N0REM>ZELT:" + silence("999", "12", "999", "25"));
    EXPECT_FALSE(st.exec.transmitEnabled);

    fs.fake.dir.write("REMOTE.CFG", "SILENCE 0\r\n");
    loadRemoteSettings(st);
    EXPECT_EQ(st.decode.remote.silenceCheck, 0);
}

}  // namespace
}  // namespace zelt::test
