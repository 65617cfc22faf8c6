// The local and UTC time stamps and the elapsed-time rule of every timer.
#include <gtest/gtest.h>

#include "core/Station.h"
#include "exec/TimeStamps.h"
#include "support/FakePlatform.h"

namespace zelt {
namespace {

struct StampCase {
    int year, month, day, hour, minute;
    float zone;
    bool utcClock;
    const char* local;
    const char* utc;
};

TEST(TimeStamps, MonthEndsLeapYearsAndZonesBothWays) {
    const StampCase cases[] = {
        {2026, 4, 30, 21, 30, -5, false, "302130 ", "010230z"},   // past the end of April
        {2026, 12, 22, 12, 0, -5, false, "221200 ", "221700z"},
        {2026, 12, 31, 20, 5, -5, false, "312005 ", "010105z"},   // December has 31 days
        {2027, 1, 1, 1, 0, 5, false, "010100 ", "312000z"},       // back into December
        {2026, 3, 1, 2, 0, 8, false, "010200 ", "281800z"},       // February of a common year
        {2024, 3, 1, 2, 0, 8, false, "010200 ", "291800z"},       // February of a leap year
        {2024, 2, 28, 22, 0, -5, false, "282200 ", "290300z"},    // 29 February exists
        {2023, 2, 28, 22, 0, -5, false, "282200 ", "010300z"},
        {2026, 6, 30, 23, 59, -1, false, "302359 ", "010059z"},
        {2026, 5, 1, 0, 30, 1, false, "010030 ", "302330z"},      // April has 30 days
        {2026, 7, 15, 22, 10, -3.5f, false, "152210 ", "160140z"},  // a half-hour zone
        {2026, 7, 15, 3, 0, 5.75f, false, "150300 ", "142115z"},    // a 45-minute zone
        {2026, 7, 15, 3, 7, -5, true, "150307 ", "150307z"},        // the clock keeps UTC
    };
    for (const auto& c : cases) {
        test::FakeStation f;
        f.fake.clock.set(c.year, c.month, c.day, c.hour, c.minute);
        f.st.settings.timeZone = c.zone;
        f.st.settings.clockIsUtc = c.utcClock ? -1 : 0;
        makeTimeStamps(f.st);
        EXPECT_EQ(f.st.exec.localStamp, c.local) << c.utc;
        EXPECT_EQ(f.st.exec.utcStamp, c.utc) << c.local;
    }
}

TEST(ElapsedTime, SafeAcrossMidnight) {
    EXPECT_DOUBLE_EQ(elapsedSince(100, 130), 30);
    EXPECT_DOUBLE_EQ(elapsedSince(86390, 20), 30);      // a mark just before midnight
    EXPECT_DOUBLE_EQ(elapsedSince(20, 86390), -30);     // a mark a little after now
    EXPECT_DOUBLE_EQ(elapsedSince(50.5, 50), -0.5);     // a mark in the near future
    EXPECT_DOUBLE_EQ(elapsedSince(0, 43199), 43199);
}

TEST(ElapsedTime, DaysInMonth) {
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2026, 11), 30);
    EXPECT_EQ(daysInMonth(2026, 12), 31);
}

}  // namespace
}  // namespace zelt
