/*
 * Checks the compressed position decoder at three depths: the parsed fields with their plain
 * rendering, the column where a compressed position starts, and whole monitor lines sent through
 * the receive pass. The first three tests call the functions directly on table rows and need no
 * station. The fixture tests feed lines to a station and read back its entry and heard list, which
 * shows that a compressed report ends up in the same column layout as a plain one.
 */
#include "decode/CompressedDecode.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"

namespace zelt::test {
namespace {

// What each compressed report gives, field by field and in the plain form.
TEST(ParseCompressed, ReadsPositionSymbolAndEachKindOfCs) {
    using X = CompressedExtra;
    // South and east are negative here, while the plain text carries a hemisphere letter instead.
    // In the last row 49.9999974 degrees is 49 degrees 59.9998 minutes. That rounds to 60.00
    // minutes, so the text must read 5000.00N and not 4960.00N. Its altitude of 10004.52 is
    // rounded to 010005.
    struct Case {
        const char* why;
        const char* text;
        double lat, lon;  // north and west positive
        char table, symbol;
        X extra;
        int course;
        double speed, range, altitude;
        const char* plain;
    } cases[] = {
        {"the worked example: north, west, course and speed", "/5L!!<*e7>7P[", 49.5, 72.75, '/', '>',
         X::CourseSpeed, 88, 36.232, 0, 0, "4930.00N/07245.00W>088/036"},
        {"south, east, the alternate table, no cs", "\\_Xxjtak'#  !", -33.8688, -151.2093, '\\', '#',
         X::None, 0, 0, 0, 0, "3352.13S\\15112.56E#"},
        {"an overlay letter and a range", "AN7!!Q(e8k{#!Text", 0.5, -10.25, 'A', 'k', X::Range, 0, 0,
         2.3328, 0, "0030.00NA01015.00EkRNG0002Text"},
        {"an overlay digit, an altitude, minutes carried into the degrees", "c55!\"NN!!&S]1 x",
         49.9999974, 0, '2', '&', X::Altitude, 0, 0, 0, 10004.52, "5000.00N200000.00W&/A=010005 x"},
    };
    for (const Case& c : cases) {
        const std::optional<CompressedReport> r = parseCompressed(c.text);
        // ASSERT ends the test at the first refused text, because the checks below dereference the
        // optional.
        ASSERT_TRUE(r) << c.why;
        EXPECT_NEAR(r->lat, c.lat, 1e-5) << c.why;
        EXPECT_NEAR(r->lon, c.lon, 1e-5) << c.why;
        EXPECT_EQ(r->table, c.table) << c.why;
        EXPECT_EQ(r->symbol, c.symbol) << c.why;
        EXPECT_EQ(r->extra, c.extra) << c.why;
        EXPECT_EQ(r->course, c.course) << c.why;
        EXPECT_NEAR(r->speed, c.speed, 0.01) << c.why;
        EXPECT_NEAR(r->range, c.range, 0.01) << c.why;
        EXPECT_NEAR(r->altitude, c.altitude, 0.5) << c.why;
        EXPECT_EQ(plainPosition(*r), c.plain) << c.why;
    }
}

TEST(ParseCompressed, RefusesBadCharactersAndShortFields) {
    // Each text up to the missing table is the valid worked example with one fault. The last one
    // uses only permitted characters, so it can be refused only by checking the resulting
    // coordinates.
    for (const char* text : {
             "/5L!|<*e7>7P[",   // "|" beyond "{" in the latitude
             "/5L!!<*e >7P[",   // a blank in the longitude
             "/5L!!<*e\x01>7P[",  // a control character
             "/5L!!<*e\xfe>7P[",  // a byte beyond 127
             "/5L!!<*e7>7P",    // cut short
             "x5L!!<*e7>7P[",   // no table
             "/{{{{{{{{>7P[",   // beyond the south pole and the date line
         })
        EXPECT_FALSE(parseCompressed(text)) << text;
}

TEST(CompressedStart, FindsThePositionInEachForm) {
    struct Case {
        const char* info;
        // Column of the table character counted from 1, which leaves 0 free for "no compressed
        // position". In "@092345z/" the type is column 1, the stamp fills 2 to 8 and the table is
        // column 9.
        int start;
    } cases[] = {
        {"!/5L!!<*e7>7P[", 2},
        {"=/5L!!<*e7>7P[", 2},
        {"@092345z/5L!!<*e7>7P[", 9},
        {"/092345h/5L!!<*e7>7P[", 9},
        {"@092345x/5L!!<*e7>7P[", 0},  // no time stamp
        {";LEADER   *092345z/5L!!<*e7>7P[", 19},
        {";LEADER   _092345z/5L!!<*e7>7P[", 19},
        {"LEADER   *092345z/5L!!<*e7>7P[", 18},
        {")AID#2!/5L!!<*e7>7P[", 8},
        {")A_B!/5L!!<*e7>7P[", 6},      // "_" in the name, "!" ends it
        {"!4903.50N/07201.75W>", 0},    // plain
        {"@092345z4903.50N/07201.75W>", 0},
        {"!/5L!!<*e7>7P", 0},           // cut short
        {">Status", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(compressedStart(c.info), c.start) << c.info;
}

class CompressedTest : public DecodeTest {};

TEST_F(CompressedTest, EachFormIsStoredInThePlainForm) {
    feed("N0TRK>ZELT,WIDE1-1:!/5L!!<*e7>7P[Tracker");
    EXPECT_EQ(entry("N0TRK"), "N0TRK     !251230z4930.00N/07245.00W>088/036 Tracker");
    const EntryPosition pos = entryPosition(st.tables.plist[static_cast<std::size_t>(findStation(st, "N0TRK"))]);
    // Much tighter than the 1e-5 above: the entry holds minutes as text, and 4930.00N reads back
    // as 49 + 30/60, exactly 49.5.
    EXPECT_NEAR(pos.lat, 49.5, 1e-9);
    EXPECT_NEAR(pos.lon, 72.75, 1e-9);
    // The heard list keeps the whole text.
    EXPECT_EQ(llistLine("N0TRK"), "N0TRK     251230 !251230zTracker");

    feed("N0DIG>ZELT:@092345z\\_Xxjtak'#  !Digi");
    EXPECT_EQ(entry("N0DIG"), "N0DIG     @092345z3352.13S\\15112.56E#Digi");

    feed("N0SND>ZELT:;LEADER   *092345z/5L!!<*e7>7P[Lead car");
    // Only the first 74 columns are compared, since an object's entry has its originator tag in
    // columns 75 to 80. The sent stamp is kept, while the item below has none and gets the time of
    // reception.
    EXPECT_EQ(rtrim(left(entry("LEADER"), 74)), "LEADER    *092345z4930.00N/07245.00W>088/036 Lead car");

    feed("K1AB>ZELT:)AID#2!AN7!!Q(e8a  !First aid");
    EXPECT_EQ(rtrim(left(entry("AID#2"), 74)), "AID#2     *251230z0030.00NA01015.00EaFirst aid");
}

TEST_F(CompressedTest, ABadCharacterStoresNothingAndIsTaggedLikeABadPlainReport) {
    feed("N0BAD>ZELT:!4903.5xN/07201.75W>Bad");
    // Copied now because the next feed replaces the tag.
    const std::string plainTag = st.decode.tag;
    feed("N0CMP>ZELT:!/5L!|<*e7>7P[Bad");
    EXPECT_EQ(st.decode.tag, plainTag);
    EXPECT_EQ(entry("N0CMP"), "");
    EXPECT_NE(llistLine("N0CMP"), "");  // heard, as sent
    EXPECT_NE(llistLine("N0CMP").find("/5L!|<*e7>7P[Bad"), std::string::npos);
}

}  // namespace
}  // namespace zelt::test
