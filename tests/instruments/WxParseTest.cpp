// Weather-station records relayed in packets, read into report texts.
#include "instruments/WxParse.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

TEST(WxDigits, RoundsPadsCutsAndSigns) {
    struct Case {
        double value;
        int n;
        const char* text;
    } cases[] = {
        {7, 3, "007"},     {77.5, 3, "078"},  {76.5, 3, "076"},  // halves to even
        {1234, 3, "234"},  // cut to the last digits
        {-5, 3, "-05"},    {-10, 3, "-10"},   {45, 2, "45"},  {100, 2, "00"},
    };
    for (const Case& c : cases) EXPECT_EQ(wxDigits(c.value, c.n), c.text) << c.value;
}

TEST(WxParse, RelayedRecordsGiveTheirReports) {
    struct Case {
        std::string record;
        int code;
        const char* report;
        const char* why;
    } cases[] = {
        // ULTIMETER II: direction digit, speed (km/h after "#"), temperature
        // + 56, the rain counter in place of the "r" field.
        {":#8198500000012", 14, "_180/015g...t077#0018p.......dUIIr", "a relayed short record"},
        {":#010850000000", 14, "", "one character short"},
        {":#0108500000000", 14, "_360/010g...t077r...p.......dUIIr",
         "north is 360; no rain counter"},
        {":*8198500000012", 14, "_180/025g...t077#0018p.......dUIIr", "\"*\" records count mph"},
        // ULTIMETER 2000 data logger: the relayed counter in the "p" field.
        {":!!00A00080FF9C01232794----01C2000000000000", 42,
         "_180/010g...t-10#0291....h45b10132dU2kr", "a relayed logger record, signed temperature"},
        {":!!00A00080----01232794--------0000000000000000", 42,
         "_180/010g...t...#0291....b10132dU2kr", "absent sensors are left as placeholders"},
        // Packet mode: gust from the peak speed, the one-minute speed, rain
        // since midnight.
        {"LTW0140004002D0045627A0000000000000025800010300001200B0", 49,
         "_090/011g020t072P018#1110....h60b10144dUpkm", "packet mode"},
        {"LTW0140004002D0045627A00000000000000258000103000012", 49,
         "_090/...g020t072P018#1110....h60b10144dUpkm", "packet mode without the average speed"},
    };
    for (const Case& c : cases) {
        const std::string expected = *c.report ? c.report : std::string(kBadWxReading);
        EXPECT_EQ(WxParse(c.record, c.code), expected) << c.why;
    }
}

TEST(WxParse, OwnInstrumentRecordsKeepTheirTags) {
    std::optional<WxReading> r = parseWxRecord(":!!00A00080FF9C01232794----01C2000000000000", 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tag, "dU2k");
    EXPECT_EQ(r->rainCounter, 0x123);
    r = parseWxRecord(":#8198500000012", 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tag, "dUII");
    EXPECT_FALSE(parseWxRecord("", 0));
}

}  // namespace
}  // namespace zelt::test
