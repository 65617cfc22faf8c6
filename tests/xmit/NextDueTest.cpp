/*
 * Checks how transmit periods grow and where they stop. Each step multiplies the period by a
 * factor and adds 2 seconds, up to a ceiling drawn from the number of path elements and the
 * maximum packet interval. A helper feeds each period back into the next call until it settles,
 * and the tests compare the resulting series with worked values.
 */
#include "xmit/NextDue.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Station.h"
#include "support/FakePlatform.h"

namespace zelt::test {
namespace {

// The result is the counted commas plus one, so even an empty path gives 1 and never a zero
// ceiling.
TEST(PathElements, CountsCommasUpToTheFirstSlash) {
    struct Case {
        const char* path;
        int n;
    } cases[] = {
        {"", 1},
        {" VIA WIDE", 1},
        {" VIA RELAY,WIDE", 2},
        {" VIA RELAY,WIDE,WIDE", 3},
        {" VIA A,B,C,D", 4},
        // Commas beyond one position past the first "/" do not count.
        {" VIA WIDE/A,B", 1},
        {" VIA RELAY,W/,X", 3},
        {" VIA RELAY,W/A,X", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(pathElements(c.path), c.n) << '"' << c.path << '"';
}

// The periods that NextDue gives from a start period until it stops growing.
std::vector<double> series(Station& st, double period, double factor) {
    std::vector<double> out;
    double next = 0;
    for (int i = 0; i < 40; ++i) {
        // The call overwrites the local period with the grown one, which the next round starts
        // from.
        NextDue(st, period, factor, 1, true, next);
        EXPECT_DOUBLE_EQ(next, st.platform.clock.seconds() + period);
        out.push_back(period);
        // Two equal periods in a row mean growth has stopped, so a settled series ends with its
        // ceiling twice; 40 rounds bound one that never settles.
        if (out.size() > 1 && out[out.size() - 2] == period) break;
    }
    return out;
}

TEST(NextDue, GrowsByTheFactorPlusTwoUpToTheCeiling) {
    FakeStation fs;
    Station& st = fs.st;
    // The position series of the default path: from the start period and
    // after a change.
    std::vector<double> fromStart = series(st, 30, 1.9);
    // 30 * 1.9 + 2 = 59, then 59 * 1.9 + 2 = 114.1; after 795.6319 the step would give about
    // 1513.7, so 1200 holds.
    std::vector<double> expect = {59, 114.1, 218.79, 417.701, 795.6319, 1200, 1200};
    ASSERT_EQ(fromStart.size(), expect.size());
    for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(fromStart[i], expect[i], 1e-6);

    std::vector<double> afterChange = series(st, 4, 1.9);
    std::vector<double> gaps = {9.6, 20.24, 40.456, 78.8664, 151.846, 290.507, 553.963, 1054.53,
                                1200, 1200};
    ASSERT_EQ(afterChange.size(), gaps.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(afterChange[i], gaps[i], 0.01);
}

TEST(NextDue, CeilingFollowsThePathAndTheMaximumForEveryFactor) {
    FakeStation fs;
    Station& st = fs.st;
    struct Case {
        const char* path;
        float maxPeriod;
        double ceiling;
    } cases[] = {
        {"", 1800, 600},
        {" VIA WIDE", 1800, 600},
        {" VIA RELAY,WIDE", 1800, 1200},
        {" VIA RELAY,WIDE,WIDE", 1800, 1800},
        {" VIA A,B,C,D", 1800, 1800},
        {" VIA RELAY,WIDE", 900, 900},
        {"", 300, 300},
    };
    // The ceilings are 600 seconds per path element, held at the maximum: four elements would give
    // 2400 but stop at 1800.
    for (const Case& c : cases) {
        st.settings.unprotoPath = c.path;
        st.settings.maxPacketInterval = c.maxPeriod;
        EXPECT_DOUBLE_EQ(periodCeiling(st), c.ceiling) << c.path;
        for (double factor : {1.9, 2.1, 1.7, 1.6}) {
            SCOPED_TRACE(factor);
            std::vector<double> s = series(st, 4, factor);
            // The largest first step, 4 * 2.1 + 2 = 10.4, is far below the lowest ceiling, 300, so
            // it shows the bare formula.
            EXPECT_DOUBLE_EQ(s.front(), 4 * factor + 2);
            for (std::size_t i = 1; i < s.size(); ++i) EXPECT_GE(s[i], s[i - 1]);
            EXPECT_DOUBLE_EQ(s.back(), c.ceiling);
        }
    }
}

TEST(NextDue, CapSwitchAndCapFactor) {
    FakeStation fs;
    Station& st = fs.st;
    double period = 1000, next = 0;
    NextDue(st, period, 2, 1, false, next);
    EXPECT_DOUBLE_EQ(period, 2002);  // no cap
    // Set again because the call above left 2002 here; the halved cap then lies below even the
    // starting period, so the period shrinks.
    period = 1000;
    NextDue(st, period, 2, 0.5, true, next);
    EXPECT_DOUBLE_EQ(period, 600);   // half the 1200 ceiling
}

}  // namespace
}  // namespace zelt::test
