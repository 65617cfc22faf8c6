/*
 * Tests the decoding of Vek reports, which spread a position over the packet's destination and its
 * information field. parseVek takes latitude, hemispheres and status from the destination, and
 * longitude, speed, course and symbol from the information field; vekInfoField then writes them as
 * an ordinary position report with a time stamp. The first tests call these two directly, with
 * tables of cases. The others feed whole packets and check what is stored: the position entry, the
 * heard list, the alarm and the telemetry lines of the ALL page.
 */
#include "decode/VekDecode.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"

namespace zelt::test {
namespace {

// Longitude 118 32.45, speed 36, course 88, symbol ">" and table "/": the
// speed character is sent 80 codes higher, as encoders do to keep it printable.
const std::string kFixed = std::string("`") + char(46) + "<I" + char(31 + 80) + "Xt>/";

// A refused field gives "(none)", so it can't be mistaken for a report that came out empty.
std::string rewritten(const std::string& dest, const std::string& info) {
    std::optional<VekReport> r = parseVek(dest, info);
    return r ? rtrim(vekInfoField(*r, "251230z")) : "(none)";
}

// Each destination character gives a latitude digit and a flag: 0 to 9 and L have flag 1, A to K
// and P to Z flag 0. The first three flags read as a binary number are the status, so S20 is 011 =
// 3 and 320 is 111 = 7. The last three choose the hemisphere, the hundreds digit of the longitude
// and east or west. One of A to K among the first three makes the status a custom one.
TEST(VekDecode, DestinationAndInformationFieldGiveTheRewrittenReport) {
    struct Case {
        const char* why;
        std::string dest, info, field;
    } cases[] = {
        {"digits 3,2,0,0,5,9: north, hundreds digit 1, west, status 3", "S20PUY", kFixed,
         "/251230z3200.59N/11832.45W>088/036/Vek-E/M3/Returning."},
        {"flags of characters 4-6 set: south, hundreds digit 0, east", "S20012",
         std::string("`") + char(28 + 5) + "<I" + char(111) + "Xt>/",
         "/251230z3200.12S/00532.45E>088/036/Vek-E/M3/Returning."},
        {"code 108 gives 180, which becomes 100", "S20PUY",
         std::string("`") + char(108) + "<I" + char(111) + "Xt>/",
         "/251230z3200.59N/10032.45W>088/036/Vek-E/M3/Returning."},
        {"code 146 with the hundreds digit 1 stays 118", "S20PUY",
         std::string("`") + char(146) + "<I" + char(111) + "Xt>/",
         "/251230z3200.59N/11832.45W>088/036/Vek-E/M3/Returning."},
        {"degrees 90-99 with the hundreds digit 1 become 000-009", "S20PUY",
         std::string("`") + char(121) + "<I" + char(111) + "Xt>/",
         "/251230z3200.59N/00332.45W>088/036/Vek-E/M3/Returning."},
        {"minutes sent as 60-69 become 00-09", "S20PUY",
         std::string("`.") + char(28 + 65) + "I" + char(111) + "Xt>/",
         "/251230z3200.59N/11805.45W>088/036/Vek-E/M3/Returning."},
        {"a speed character of code 110 is lowered to 30: speed 026", "S20PUY",
         std::string("`.<I") + char(110) + "Xt>/",
         "/251230z3200.59N/11832.45W>088/026/Vek-E/M3/Returning."},
        {"course hundreds above 3 are lowered by 4", "S20PUY",
         std::string("`.<I") + char(111) + char(28 + 64) + "t>/",
         "/251230z3200.59N/11832.45W>088/036/Vek-E/M3/Returning."},
        {"all six digits: emergency", "320059", kFixed,
         "/251230z3200.59S/01832.45E>088/036/Vek-E/M7/EMERGENCY!"},
        {"the old E format", "S20PUY", "'" + kFixed.substr(1),
         "/251230z3200.59N/11832.45W>088/036/Old-E/M3/Returning."},
        {"the b formats take the table /", "S20PUY", std::string(1, char(29)) + kFixed.substr(1, 7),
         "/251230z3200.59N/11832.45W>088/036/Vek-b/M3/Returning."},
        {"the old b format", "S20PUY", std::string(1, char(28)) + kFixed.substr(1, 6) + "#",
         "/251230z3200.59N/11832.45W#088/036/Old-b/M3/Returning."},
        {"A to J are digits with flag 0 and make a custom status", "A20PUY", kFixed,
         "/251230z0200.59N/11832.45W>088/036/Vek-E/M3/Custom-3.."},
        {"all three custom characters", "AAJPUY", kFixed,
         "/251230z0090.59N/11832.45W>088/036/Vek-E/M0/Custom-0.."},
        {"K and Z are blanked digits with flag 0, L with flag 1", "KL0PZZ", kFixed,
         "/251230z  00.  N/11832.45W>088/036/Vek-E/M3/Custom-3.."},
        {"L in the hemisphere position: south", "S20LUY", kFixed,
         "/251230z320 .59S/11832.45W>088/036/Vek-E/M3/Returning."},
        {"A to K only in the status positions: no position", "S20AUY", kFixed,
         "/251230z/Vek-E/M3/Returning."},
        {"M is no latitude digit", "S2MPUY", kFixed, "/251230z/Vek-E/M2/In Service"},
        {"a short destination gives no position", "ZELT", kFixed, "/251230z/Vek-E/M1/Custom-1.."},
        {"a type character after the fixed part", "S20PUY", kFixed + "]",
         "/251230z3200.59N/11832.45W>088/036/Vek-E/M3/Returning. ]"},
        {"an altitude after the fixed part", "S20PUY", kFixed + "/A=001234",
         "/251230z3200.59N/11832.45W>088/036/Vek-E/M3/Returning. /A=001234"},
        {"a comment after the fixed part", "S20PUY", kFixed + "Mobile on I-95",
         "/251230z3200.59N/11832.45W>088/036/Vek-E/M3/Returning. Mobile on I-95"},
        {"a field shorter than its fixed part is not rewritten", "S20PUY", kFixed.substr(0, 8),
         "(none)"},
        {"the b fixed part is 8 characters", "S20PUY", std::string(1, char(29)) + ".<Io",
         "(none)"},
        {"no Vek format character", "S20PUY", "!4903.50N/07201.75W>", "(none)"},
    };
    // The longitude and motion characters are sent 28 above their value. In the fixed part 46 - 28
    // = 18 gives 118 degrees with the hundreds digit. For the speed 111 - 80 - 28 = 3 tens, and X
    // is 88 - 28 = 60: 6 units of speed and course hundreds 0. Code 146 must be read as unsigned;
    // as a signed char it would be negative and not give 118.
    for (const Case& c : cases) EXPECT_EQ(rewritten(c.dest, c.info), c.field) << c.why;
}

TEST(VekDecode, TelemetryFormsGiveFiveFields) {
    // This fixed part has 8 characters, as it carries no symbol table, so a marker appended to it
    // is character 9. In the 9-character form that place holds the table.
    const std::string b = std::string(1, char(29)) + kFixed.substr(1, 7);
    struct Case {
        const char* why;
        std::string info, telemetry, remaining;
    } cases[] = {
        {"character 9 is code 29: five character codes", b + char(29) + "ABCDE" + "rest",
         "T#VEK,065,066,067,068,069", "rest"},
        {"character 10 is a quote: five hexadecimal pairs", kFixed + "'0A1B2C3D4E" + "hi",
         "T#VEK,010,027,044,061,078", "hi"},
        {"character 10 is a back quote: two pairs and dashes", kFixed + "`FF10",
         "T#VEK,255,---,016,---,---", ""},
        {"other characters count as 0 in a pair", kFixed + "`G1zz",
         "T#VEK,001,---,000,---,---", ""},
        {"the last marker that matches wins", b + char(29) + "'0102030405",
         "T#VEK,001,002,003,004,005", ""},
        {"missing data characters count as code 0", b + char(29) + "AB", "T#VEK,065,066,000,000,000",
         ""},
        {"no marker: no telemetry", kFixed + "Hello", "", "Hello"},
    };
    // What follows the telemetry must come back as remaining text, without the marker. In a
    // hexadecimal pair 1B is 16 + 11 = 27, and G1 counts as 01. The two-pair form fills channels 1
    // and 3 and leaves dashes in the others.
    for (const Case& c : cases) {
        std::optional<VekReport> r = parseVek("S20PUY", c.info);
        // Stops the test at a refused field, since the lines below read through the optional.
        ASSERT_TRUE(r) << c.why;
        EXPECT_EQ(r->telemetry, c.telemetry) << c.why;
        EXPECT_EQ(r->remaining, c.remaining) << c.why;
    }
}

class VekTest : public DecodeTest {};

// The path after the comma plays no part in the decoding: only S20PUY holds the latitude.
TEST_F(VekTest, ReportIsStoredAsAPositionWithItsStatus) {
    feed("N0VEK>S20PUY,WIDE1-1:" + kFixed + "Mobile");
    EXPECT_EQ(entry("N0VEK"),
              "N0VEK     /251230z3200.59N/11832.45W>088/036/Vek-E/M3/Returning. Mobile");
    // The first report of a new station puts its comment into the heard list.
    EXPECT_EQ(llistLine("N0VEK"), "N0VEK     251230 /251230zVek-E/M3/Returning. Mobile");
    EXPECT_EQ(st.tables.alarm, -1);
}

TEST_F(VekTest, BlanksAndControlCharactersOfTheTextAreStoredAsBlanks) {
    // The string is split after \x01 because b is a hexadecimal digit and would otherwise become
    // part of the escape.
    feed("N0VEK>S20PZZ:" + kFixed + "a\x01" "b");
    EXPECT_EQ(entry("N0VEK"), "N0VEK     /251230z3200.  N/11832.45W>088/036/Vek-E/M3/Returning. a b");
    const EntryPosition pos = entryPosition(st.tables.plist[1]);
    // The blanked hundredths of a minute count as 0: 32 degrees and 00 minutes give exactly 32.0.
    EXPECT_DOUBLE_EQ(pos.lat, 32.0);
}

// Statuses 7 and 6 raise the alarm: 320 is 111 = 7, and 32P is 110 = 6. Both put an A into column
// 10 of the entry and its index into alarm.
TEST_F(VekTest, EmergencyMarksNewAndKnownStations) {
    feed("N0NEW>320059:" + kFixed);
    int k = findStation(st, "N0NEW");
    ASSERT_GT(k, 0);
    EXPECT_EQ(colChar(st.tables.plist[k], 10), 'A');
    EXPECT_EQ(st.tables.alarm, k);

    feed("N0OLD>ZELT:!4903.50N/07201.75W>Here");
    // Clears the alarm of the first station, so that the check below can only be met by the second
    // packet.
    st.tables.alarm = -1;
    feed("N0OLD>32P059:" + kFixed);  // priority
    k = findStation(st, "N0OLD");
    EXPECT_EQ(colChar(st.tables.plist[k], 10), 'A');
    EXPECT_EQ(st.tables.alarm, k);
    EXPECT_NE(entry("N0OLD").find("/M6/PRIORITY.."), std::string::npos);
}

// 33A has the flags 110 = 6 like a priority report, but the A makes it a custom status, and those
// leave alarm and column 10 alone. PPP has no flag set and gives 0.
TEST_F(VekTest, CustomAndOrdinaryStatusesRaiseNoAlarm) {
    feed("N0CUS>33A059:" + kFixed);  // code 6, but a custom one
    feed("N0OFF>PPP059:" + kFixed);  // code 0
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_NE(entry("N0CUS").find("/M6/Custom-6.."), std::string::npos);
    EXPECT_EQ(colChar(st.tables.plist[1], 10), ' ');
}

TEST_F(VekTest, TelemetryReachesTheAllPageWhenItChanges) {
    const std::string tlm = kFixed + "`0102";
    feed("N0TLM>S20PUY:" + tlm);
    ASSERT_EQ(st.allPage.count, 1);
    EXPECT_EQ(rtrim(st.allPage.lines[1]), "N0TLM     251230 T#VEK,001,---,002,---,---");
    // The same values again add no line; the page grows only when a value differs, as with 03 in
    // place of 02 below.
    feed("N0TLM>S20PUY:" + tlm);
    EXPECT_EQ(st.allPage.count, 1);
    feed("N0TLM>S20PUY:" + kFixed + "`0103");
    ASSERT_EQ(st.allPage.count, 2);
    EXPECT_EQ(rtrim(st.allPage.lines[2]), "N0TLM     251230 T#VEK,001,---,003,---,---");
    // The telemetry is taken out of the report, and the position is stored as usual.
    EXPECT_NE(entry("N0TLM").find("/Vek-E/M3/Returning."), std::string::npos);
}

// M is no latitude digit, so the station gets no entry in the position list. Its status is still
// decoded and goes to the heard list as text.
TEST_F(VekTest, InvalidLatitudeStoresNoPositionButTheText) {
    feed("N0BAD>S2MPUY:" + kFixed);
    EXPECT_EQ(entry("N0BAD"), "");
    EXPECT_EQ(llistLine("N0BAD"), "N0BAD     251230 /251230z/Vek-E/M2/In Service");
}

}  // namespace
}  // namespace zelt::test
