// Weather reports through the receive pass: relayed weather station records,
// positionless weather, and the alarm test with its limits and range.
#include "decode/WeatherDecode.h"

#include <gtest/gtest.h>

#include "DecodeFixture.h"

namespace zelt::test {
namespace {

// The map centre is set to 40 and 75, so an entry at 4000.00N/07500.00W lies exactly on it. The
// alarm tests depend on this, because the distance is then zero and the reading alone decides the
// result.
class WeatherTest : public DecodeTest {
protected:
    void SetUp() override {
        DecodeTest::SetUp();
        st.settings.centreLat = 40;
        st.settings.centreLon = 75;
    }
    // Fills slot 1 with an older stamp, 221200z, and a non-weather tail, so a test can tell which
    // parts of the entry a later report replaced and which it kept.
    void knownStation(const std::string& name) {
        putEntry(st, 1, name, "@221200z4000.00N/07500.00W-Home QTH");
    }
};

TEST(WeatherFormat, FoldedLengthsAndFirstCharacters) {
    // A format needs both its first characters and a fitting total length. "!!" plus 40, 44 or 48
    // digits makes 42, 46 or 50 characters, and all three fold to code 42, while 44 characters
    // give 0. "$ULT" accepts 49, 53 and 57 in the same way. "$GPRMC" plus 43 digits is also 49
    // long but has the wrong start, so it gives 0.
    struct Case {
        std::string info;
        int code;
    } cases[] = {
        {"#" + std::string(13, '0'), 14},
        {"*" + std::string(13, '0'), 14},
        {"#" + std::string(14, '0'), 0},
        {"!!" + std::string(40, '0'), 42},
        {"!!" + std::string(44, '0'), 42},
        {"!!" + std::string(48, '0'), 42},
        {"!!" + std::string(42, '0'), 0},
        {"$ULT" + std::string(45, '0'), 49},
        {"$ULT" + std::string(49, '0'), 49},
        {"$ULT" + std::string(53, '0'), 49},
        {"$GPRMC" + std::string(43, '0'), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(weatherFormatCode(c.info), c.code) << c.info;
    EXPECT_FALSE(parseRawWeather("$ULTW0140"));
}

TEST_F(WeatherTest, RelayedRecordsBecomeWeatherEntries) {
    struct Case {
        const char* line;
        const char* entry;
        const char* why;
    } cases[] = {
        {"N0WX>ZELT:#8198500000012",
         "N0WX      @251230z0000.00N/00000.00W_180/015g...t077#0018p.......dUIIr",
         "a short record creates the station"},
        {"N0WX>ZELT:!!00A00080FF9C01232794----01C2000000000000",
         "N0WX      @251230z0000.00N/00000.00W_180/010g...t-10#0291....h45b10132dU2kr",
         "a logger record"},
        {"N0WX>WX:$ULTW0140004002D0045627A0000000000000025800010300001200B0",
         "N0WX      @251230z0000.00N/00000.00W_090/011g020t072P018#1110....h60b10144dUpkm",
         "a packet-mode record from the information field's third character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Emptying the list makes each case create the station again instead of updating the entry
        // left by the case before.
        st.tables.plistCount = 0;
        feed(c.line);
        EXPECT_EQ(entry("N0WX"), c.entry);
        EXPECT_EQ(st.decode.tag, "WX:");
        EXPECT_EQ(st.tables.llistCount, 0);  // nothing else of the packet is decoded
    }
}

TEST_F(WeatherTest, RelayedRecordKeepsAKnownStationsPosition) {
    knownStation("N0WX");
    feed("N0WX>ZELT:#8198500000012");
    EXPECT_EQ(st.tables.plistCount, 1);
    // A station first heard through such a record gets the position 0000.00N/00000.00W. Here the
    // stored 4000.00N/07500.00W survives, and just the stamp and the text from the symbol on are
    // new.
    EXPECT_EQ(entry("N0WX"), "N0WX      @251230z4000.00N/07500.00W_180/015g...t077#0018p.......dUIIr");
}

TEST_F(WeatherTest, PositionlessReportFromAKnownStation) {
    knownStation("N0WX");
    feed("N0WX>ZELT:_05251445c220s004g005t077r000p000P000h50b09900wRSW");
    // The stamp comes from the report and not from the clock: 05251445 loses its month and becomes
    // 251445z. The wind c220s004 is rewritten as _220/004, and the text from the gust on is copied
    // as received.
    EXPECT_EQ(entry("N0WX"),
              "N0WX      @251445z4000.00N/07500.00W_220/004g005t077r000p000P000h50b09900wRSW");
    EXPECT_EQ(st.decode.tag, "WX:");
    // A shorter report replaces the whole tail.
    feed("N0WX>ZELT:_05251450c230s003t070");
    EXPECT_EQ(entry("N0WX"), "N0WX      @251450z4000.00N/07500.00W_230/003t070");
}

TEST_F(WeatherTest, PositionlessReportFromAnUnknownStationStoresNothing) {
    feed("N0WX>ZELT:_05251445c220s004g005t077r000p000P000h50b09900wRSW");
    // A positionless report does not create a station, unlike a relayed record, which makes an
    // entry with a zero position.
    EXPECT_EQ(st.tables.plistCount, 0);
    knownStation("N0WX");
    feed("N0WX>ZELT:_0525144");  // too short to hold the wind
    // The old stamp 221200z is still there, so a report that is too short is dropped before any
    // part of the entry changes.
    EXPECT_EQ(entry("N0WX"), "N0WX      @221200z4000.00N/07500.00W-Home QTH");
}

// A weather entry at a position, with the weather text from column 37.
std::string weatherEntry(std::string_view lat, std::string_view text) {
    // The latitude must be 8 characters for the text to start at column 37: 10 for the call, 8 for
    // the stamp, 8 for the latitude, 1 for the slash and 9 for the longitude make 36.
    return record("N0WX      @251230z" + std::string(lat) + "/07500.00W" + std::string(text));
}

TEST_F(WeatherTest, AlarmAtEachLimitAndOnlyWithinRange) {
    struct Case {
        const char* text;
        bool alarm;
        const char* why;
    } cases[] = {
        {"_220/004g005t999r000", true, "999 reaches the high limit"},
        {"_220/004g005t998r000", false, "below the high limit"},
        {"_220/004g005t-99r000", false, "-99 is not below the low limit"},
        {"_220/004t999", true, "the temperature after the wind when there is no gust"},
        {"_220/099g005t070r000", true, "wind 099 reaches the wind limit"},
        {"_220/098g005t070r000", false, "wind below its limit"},
        {"_220/004g005t070r990", true, "rain 99 tenths"},
        {"_220/004g005t070r980", false, "rain below its limit"},
        {"_220/...g...t...r...", false, "missing values are no readings"},
        {"_220/004g005 Tucson road", false, "text is no temperature"},
    };
    for (const Case& c : cases) {
        // The 9 passed in is handed back unchanged when there is no alarm, and 12 replaces it when
        // there is one.
        EXPECT_EQ(weatherAlarmTest(st, weatherEntry("4000.00N", c.text), 9), c.alarm ? 12 : 9) << c.why;
    }
    // 30 degrees from the map centre is beyond the default range of 1024 / 60.
    EXPECT_EQ(weatherAlarmTest(st, weatherEntry("1000.00N", "_220/004g005t999r000"), 9), 9);
}

TEST_F(WeatherTest, AlarmLimitsSetByTheOperator) {
    const std::string gale = weatherEntry("4000.00N", "_220/120g130t070r000");
    st.settings.wxWindLimit = 100;
    EXPECT_EQ(weatherAlarmTest(st, gale, 9), 12);
    st.settings.wxWindLimit = 0;  // no wind alarm
    EXPECT_EQ(weatherAlarmTest(st, gale, 9), 9);
    st.settings.wxLowTempLimit = 32;
    EXPECT_EQ(weatherAlarmTest(st, weatherEntry("4000.00N", "_220/004g005t031"), 9), 12);
    // With the low limit at 32, missing dots read as 0 would raise a false alarm, so they must
    // count as no reading at all.
    EXPECT_EQ(weatherAlarmTest(st, weatherEntry("4000.00N", "_220/004g005t..."), 9), 9);
}

TEST_F(WeatherTest, ReceivedWeatherOverALimitMarksTheAlarmStation) {
    knownStation("N0WX");
    feed("N0WX>ZELT:_05251445c220s120g130t077");
    EXPECT_EQ(colChar(st.tables.plist[1], 10), 'A');
    EXPECT_EQ(st.tables.alarm, 1);
    // This station sends a full position report, so the alarm is shown to work on that route as
    // well as for positionless weather. It is one minute from the centre in each direction, well
    // within range.
    feed("K1WX>ZELT:@251230z4001.00N/07501.00W_220/004g005t999");
    EXPECT_EQ(st.tables.alarm, 2);
}

}  // namespace
}  // namespace zelt::test
