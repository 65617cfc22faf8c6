#include "decode/PositionDecode.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"
#include "core/Record.h"
#include "maps/SymbolClass.h"
#include "support/Records.h"

namespace zelt::test {
namespace {

TEST(PositionText, FormatsDegreesAndMinutes) {
    struct Case {
        double lat, lon;
        const char* text;
    } cases[] = {
        {49.058333, 72.029167, "4903.50N/07201.75W"},
        {38.99999, 77.0, "3900.00N/07700.00W"},   // minutes rounding to 60 carry
        {-1.0, -2.0, "0100.00S/00200.00E"},       // south and east
        {-33.5, -151.25, "3330.00S/15115.00E"},
        {0, 0, "0000.00N/00000.00W"},
        {10, 190, "1000.00N/17000.00E"},         // beyond 180 west is east
        {89.999999, 179.999999, "9000.00N/18000.00W"},
    };
    for (const Case& c : cases) EXPECT_EQ(positionText(c.lat, c.lon), c.text) << c.lat << " " << c.lon;
}

TEST(GridToPosition, SpreadsSixCharacterGridsByName) {
    FakeStation fs;
    const std::string line = "X>Y:[FM18LW]";
    std::string a = gridToPosition(fs.st, line, 4, "N0ABC    ");
    std::string b = gridToPosition(fs.st, line, 4, "K1XYZ    ");
    EXPECT_EQ(a, "3856.0 N/07702.7 W");
    EXPECT_NE(a, b);
    for (const std::string& p : {a, b}) {
        EntryPosition pos = entryPosition("N0ABC     @251230z" + p + "/");
        EXPECT_GT(pos.lat, 38 + 55.0 / 60);  // inside subsquare FM18lw
        EXPECT_LT(pos.lat, 38 + 57.5 / 60);
        EXPECT_GT(pos.lon, 77.0);
        EXPECT_LT(pos.lon, 77 + 5.0 / 60);
    }
}

TEST(GridToPosition, FourCharacterGridsAndInvalidGrids) {
    FakeStation fs;
    EXPECT_EQ(gridToPosition(fs.st, "X>Y:[FM18]", 4, "N0ABC    "), "3810.  N/07624.  W");
    EXPECT_EQ(gridToPosition(fs.st, "X>Y:[FM1X]", 4, "N0ABC    "), "");
    EXPECT_EQ(gridToPosition(fs.st, "X>Y:[ZZ99]", 4, "N0ABC    "), "");
}

// The parser alone: what each accepted form says, field by field.
TEST(ParsePosition, ReadsTheFieldsOfEachForm) {
    struct Case {
        const char* info;
        char type, sentType;
        const char* stamp;  // "" when stamped on receipt
        const char* latitude;
        char table;
        const char* longitude;
        char symbol;
        const char* comment;
        const char* freeText;
    } cases[] = {
        {"!4903.50N/07201.75W>Mobile", '!', '!', "", "4903.50N", '/', "07201.75W", '>', "Mobile", "Mobile"},
        // Text before a "!" in the first 23 characters is not part of the report.
        {"Hello there!4903.50N/07201.75W-Home", '!', '!', "", "4903.50N", '/', "07201.75W", '-', "Home",
         "Home"},
        {"=4903.50N\\07201.75W#PHG5132", '=', '=', "", "4903.50N", '\\', "07201.75W", '#', "PHG5132",
         "PHG5132"},
        // A course/speed is part of the comment, not of its free text.
        {"@092345z4903.50N/07201.75W>088/036 Moving", '@', '@', "092345z", "4903.50N", '/', "07201.75W",
         '>', "088/036 Moving", "Moving"},
        {"/092345h4903.50s/07201.75e>", '/', '/', "092345h", "4903.50s", '/', "07201.75e", '>', "", ""},
        {"*092345/4903.50N/07201.75W", '*', '*', "092345/", "4903.50N", '/', "07201.75W", ' ', "", ""},
        // A "!" early in a stamped report makes it a "!" report; the stamp stays as sent.
        {"@09!345z4903.50N/07201.75W>", '!', '@', "09!345z", "4903.50N", '/', "07201.75W", '>', "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        const std::optional<PositionReport> r = parsePosition(c.info);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->type, c.type);
        EXPECT_EQ(r->sentType, c.sentType);
        EXPECT_EQ(r->stamp, c.stamp);
        EXPECT_EQ(r->latitude, c.latitude);
        EXPECT_EQ(r->table, c.table);
        EXPECT_EQ(r->longitude, c.longitude);
        EXPECT_EQ(r->symbol, c.symbol);
        EXPECT_EQ(r->comment, c.comment);
        EXPECT_EQ(r->freeText(), c.freeText);
    }
}

TEST(ParsePosition, RefusesWhatIsNotAnUncompressedPosition) {
    const char* cases[] = {
        "",
        "@09",                                              // cut short
        "!4903.50N/0720",                                   // the longitude cut short
        "@092345x4903.50N/07201.75W>Bad stamp",             // no z, h or "/" after the stamp
        "@092345z4903.50X/07201.75W>",                      // no hemisphere
        "!4903.50N/07201.75X>",
        "This text is far too long!4903.50N/07201.75W>X",   // the "!" too far in
        "[FM18LW]Comment",                                  // grid squares have their own decoder
        ">Status text",
        "T#005,199,000,255,073,123,01101001",
    };
    for (const char* info : cases) EXPECT_FALSE(parsePosition(info).has_value()) << info;
}

class PositionTest : public DecodeTest {};

TEST_F(PositionTest, EveryFormGivesItsEntry) {
    struct Case {
        const char* line;
        const char* name;
        const char* entry;  // "" when nothing is stored
    } cases[] = {
        // "!" gets the time of reception; text before the "!" is dropped.
        {"N0AAA>ZELT,WIDE:!4903.50N/07201.75W>Mobile", "N0AAA",
         "N0AAA     !251230z4903.50N/07201.75W>Mobile"},
        {"N0AAB>ZELT:Hello there!4903.50N/07201.75W-Home", "N0AAB",
         "N0AAB     !251230z4903.50N/07201.75W-Home"},
        // A time-stamped report keeps its stamp, course and speed.
        {"N0AAC>ZELT:@092345z4903.50N/07201.75W>088/036 Moving", "N0AAC",
         "N0AAC     @092345z4903.50N/07201.75W>088/036 Moving"},
        {"N0AAD>ZELT:@092345x4903.50N/07201.75W>Bad stamp", "N0AAD", ""},
        {"N0AAE>ZELT:=4903.50N\\07201.75W#PHG5132", "N0AAE",
         "N0AAE     =251230z4903.50N\\07201.75W#PHG5132"},
        {"N0AAF>ZELT:/092345h4903.50s/07201.75e>", "N0AAF",
         "N0AAF     /092345h4903.50s/07201.75e>"},
        // A kill for a station not in the table, a record the commit refuses,
        // and reports too short to hold a position store nothing.
        {"N0AAG>ZELT:-092345z4903.50N/07201.75W>", "N0AAG", ""},
        {"N0AAH>ZELT:!49%3.50N/07201.75W>", "N0AAH", ""},
        {"N0AAI>ZELT:!4903.50N/0720", "N0AAI", ""},
        {"N0AAJ>ZELT:@09", "N0AAJ", ""},
        // Grid squares: in the information field and from the destination.
        {"N0ABC>ZELT:[FM18LW]Comment", "N0ABC",
         "N0ABC     [FM18LW]3856.0 N/07702.7 W/[FM18LW]Comment"},
        {"N0ABC>ZELT:[FM18]", "N0ABC", "N0ABC     [FM18]  3810.  N/07624.  W/[FM18]"},
        {"N0ABC>ZELT:[FM1X]", "N0ABC", ""},
        {"N0ABC>FM18LW:]>[Hi", "N0ABC", "N0ABC     >FM18LW:3856.0 N/07702.7 W>Hi"},
        {"N0AAK>ZELT:*092345z4903.50N/07201.75W>Star", "N0AAK",
         "N0AAK     *092345z4903.50N/07201.75W>Star"},
        // A "!" further in than 23 characters gives no position.
        {"N0AAL>ZELT:This text is far too long!4903.50N/07201.75W>X", "N0AAL", ""},
        {"N0AAM>ZELT:1234567890123456789012!4903.50N/07201.75W>Y", "N0AAM",
         "N0AAM     !251230z4903.50N/07201.75W>Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        st.tables.plistCount = 0;
        feed(c.line);
        EXPECT_EQ(entry(c.name), c.entry);
    }
}

TEST_F(PositionTest, KillReportsReachOnlyKnownStations) {
    feed("N0ABC>ZELT:-092345z4903.50N/07201.75W>");
    EXPECT_EQ(st.tables.plistCount, 0);  // "Kll:": nothing stored
    feed("N0ABC>ZELT:@092345z4903.50N/07201.75W>Here");
    feed("N0ABC>ZELT:-092346z4903.50N/07201.75W>");
    EXPECT_EQ(cols(entry("N0ABC"), 11, 18), "-092346z");
}

TEST_F(PositionTest, FourCharacterGridAtTheEndOfTheLine) {
    feed("N0ABC>ZELT:[FM18]");
    EXPECT_EQ(cols(st.tables.plist[1], 11, 18), "[FM18]  ");
    EXPECT_EQ(st.decode.tag, "BCN:");
}

TEST_F(PositionTest, RefusedRecordCreatesNoEntry) {
    feed("N0AAH>ZELT:!49%3.50N/07201.75W>");
    EXPECT_EQ(st.tables.plistCount, 0);
    EXPECT_TRUE(fs.fake.speaker.tones.empty());  // no "N" for a new station
}

TEST_F(PositionTest, RefusedRecordLeavesTheHeardListLine) {
    // A known station's report thrown away for "%" or "&" changes nothing:
    // neither its entry, nor its heard-list line, nor the ALL page.
    feed("N0AAH>ZELT:!4903.50N/07201.75W>Mobile");
    const std::string heard = llistLine("N0AAH");
    const std::string stored = entry("N0AAH");
    const int allLines = st.allPage.count;
    ASSERT_NE(heard, "");
    fs.fake.clock.set(2026, 5, 25, 12, 31, 0);
    for (const std::string line : {"N0AAH>ZELT:!49%3.50N/07201.75W>Refused",
                                   "N0AAH>ZELT:!4903.50N/0720&.75W>Refused"}) {
        SCOPED_TRACE(line);
        feed(line);
        EXPECT_EQ(llistLine("N0AAH"), heard);
        EXPECT_EQ(entry("N0AAH"), stored);
        EXPECT_EQ(st.allPage.count, allLines);
    }
}

TEST_F(PositionTest, WeatherStationKeepsItsWeatherTail) {
    feed("N0WX>ZELT:@092345z4903.50N/07201.75W_090/005g010t065 Weather");
    feed("N0WX>ZELT:@092400z4903.50N/07201.75W_Hello");
    EXPECT_EQ(entry("N0WX"), "N0WX      @092400z4903.50N/07201.75W_090/005g010t065 Weather");
}

TEST_F(PositionTest, ShorterCommentKeepsTheOlderTail) {
    feed("N0ABC>ZELT:!4903.50N/07201.75W>A long comment here");
    feed("N0ABC>ZELT:!4903.60N/07201.75W>Short");
    EXPECT_EQ(entry("N0ABC"), "N0ABC     !251230z4903.60N/07201.75W>Shortg comment here");
}

TEST_F(PositionTest, FirstReportReplacesNewInTheHeardList) {
    feed("N0AAC>ZELT:@092345z4903.50N/07201.75W>088/036 Moving");
    EXPECT_EQ(llistLine("N0AAC"), "N0AAC     251230 @092345zMoving");
    EXPECT_EQ(st.decode.tag, "New:");  // "@" reports are traffic for the ALL page
    ASSERT_EQ(st.allPage.count, 1);
    EXPECT_EQ(rtrim(st.allPage.lines[1]), "N0AAC     251230 @092345zMoving");
    // The same report again only renews the heard time.
    feed("N0AAC>ZELT:@092345z4903.50N/07201.75W>088/036 Moving");
    EXPECT_EQ(llistLine("N0AAC"), "N0AAC     251230z@092345zMoving");
    EXPECT_EQ(st.decode.tag, "Pos:");
}

TEST_F(PositionTest, StatusTextsReachTheAllPage) {
    feed("N0ABC>ZELT:>Net tonight at 8");
    EXPECT_EQ(llistLine("N0ABC"), "N0ABC     251230 >Net tonight at 8");
    EXPECT_EQ(st.decode.tag, "New:");
    ASSERT_EQ(st.allPage.count, 1);
    EXPECT_EQ(rtrim(st.allPage.lines[1]), "N0ABC     251230 >Net tonight at 8");
    // The same text again is unchanged: no second ALL page line.
    feed("N0ABC>ZELT:>Net tonight at 8");
    EXPECT_EQ(st.allPage.count, 1);
    // A beacon of another kind reaches the page only with Other/BCNS off.
    feed("K1XYZ>ZELT:Just a beacon");
    EXPECT_EQ(st.allPage.count, 1);
    st.settings.otherFilter = 0;
    feed("K1XYZ>ZELT:Another beacon");
    EXPECT_EQ(st.allPage.count, 2);
}

TEST_F(PositionTest, DefaultSymbols) {
    EXPECT_EQ(defaultSymbol(st, 0, 0), "/-");
    EXPECT_EQ(defaultSymbolForName(st, "N0ABC-9  "), "/>");
    EXPECT_EQ(defaultSymbolForName(st, "N0ABC-15 "), "/v");
    EXPECT_EQ(defaultSymbolForName(st, "N0ABC    "), "//");
    // A map list with its own table gives its symbols to the decoder as well.
    setSsidSymbols(st, "abcdefghijklmno");
    EXPECT_EQ(defaultSymbolForName(st, "N0ABC-9  "), "/i");
    setSsidSymbols(st, "aUfbYX's><OjRkv");
    feed("N0ABC-9>ZELT:{\\#}Digi");
    feed("N0ABC-9>ZELT:!4903.50N/07201.75W");
    int p = findStation(st, "N0ABC-9  ");
    int l = findInLList(st, "N0ABC-9  ");
    ASSERT_GT(p, 0);
    ASSERT_GT(l, 0);
    EXPECT_EQ(defaultSymbol(st, p, l), "\\#");
    st.tables.llist[static_cast<std::size_t>(l)] = record("N0ABC-9   251230 {>}Car");
    EXPECT_EQ(defaultSymbol(st, p, l), "/>");
}

}  // namespace
}  // namespace zelt::test
