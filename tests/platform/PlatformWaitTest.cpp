#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

#include "platform/SystemClock.h"
#include "support/FakePlatform.h"

namespace zelt {
namespace {

using test::FakePlatform;
using test::ManualClock;

// A pump that records what it was asked and moves the manual clock by a
// fixed step, whatever it was asked (input arriving ends a pump early).
class StepPump : public EventPump {
public:
    explicit StepPump(ManualClock& clock) : clock_(clock) {}
    void pump(double maxWaitSeconds) override {
        ++pumps;
        longestAsk = std::max(longestAsk, maxWaitSeconds);
        clock_.advance(step);
        if (pumps >= quitAfter) quit = true;
    }
    bool quitRequested() const override { return quit; }
    int pumps = 0;
    double step = 0.01;
    double longestAsk = 0;
    int quitAfter = std::numeric_limits<int>::max();
    bool quit = false;

private:
    ManualClock& clock_;
};

struct WaitFixture : ::testing::Test {
    FakePlatform fake;
    StepPump pump{fake.clock};
    Platform platform{fake.display, fake.keyboard, fake.mouse, fake.clock, fake.speaker,
                      fake.ports,   fake.files,    fake.printer, pump};
};

TEST_F(WaitFixture, WaitPumpsUntilTheClockHasMoved) {
    fake.clock.set(2026, 12, 22, 12, 0, 0);
    platform.wait(1.5);
    EXPECT_NEAR(fake.clock.seconds(), 43201.5, 0.011);
    EXPECT_EQ(pump.pumps, 150);  // every pump returned early, the wait went on
    // One real wait for what is left (the pump keeps the window alive itself),
    // at most the longest idle step at a time.
    EXPECT_DOUBLE_EQ(pump.longestAsk, 1.0);

    for (double none : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        pump.pumps = 0;
        platform.wait(none);
        EXPECT_EQ(pump.pumps, 1) << none;  // always at least one pump
    }

    pump.pumps = 0;
    pump.step = 0.3;  // a slow pump (the clock moved more than asked)
    platform.wait(0.5);
    EXPECT_EQ(pump.pumps, 2);
}

TEST_F(WaitFixture, WaitCrossesMidnight) {
    fake.clock.set(2026, 12, 31, 23, 59, 59.5);
    platform.wait(2);
    EXPECT_EQ(fake.clock.now().year, 2027);
    EXPECT_NEAR(fake.clock.seconds(), 1.5, 0.011);
    EXPECT_LE(pump.pumps, 201);
}

TEST_F(WaitFixture, WaitEndsWhenTheOperatorQuits) {
    pump.quitAfter = 3;
    platform.wait(60);
    EXPECT_EQ(pump.pumps, 3);
}

TEST_F(WaitFixture, IdlePumpsOnceUntilTheDeadline) {
    platform.idle();
    EXPECT_EQ(pump.pumps, 1);
    EXPECT_GT(pump.longestAsk, 0);
    EXPECT_LE(pump.longestAsk, 0.02);

    // A deadline is waited for in one pump, at most a second of it.
    for (auto [deadline, asked] : {std::pair{0.5, 0.5}, {30.0, 1.0}, {-1.0, 0.0},
                                   {std::numeric_limits<double>::quiet_NaN(), 0.0},
                                   {std::numeric_limits<double>::infinity(), 1.0}}) {
        pump.pumps = 0;
        pump.longestAsk = -1;
        platform.idle(deadline);
        EXPECT_EQ(pump.pumps, 1) << deadline;
        EXPECT_DOUBLE_EQ(pump.longestAsk, asked) << deadline;
    }
}

// The real clock over a fixed system time, in UTC.
class FixedClock : public SystemClock {
public:
    double epoch = 0;

protected:
    double systemTime() const override { return epoch; }
};

TEST(SystemClock, LocalTimeOfDayAndTheStationOffset) {
    const char* oldTz = std::getenv("TZ");
    std::string saved = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();

    FixedClock clock;
    clock.epoch = 1798415998.25;  // 2026-12-27 23:59:58.25 UTC
    ClockReading r = clock.now();
    EXPECT_EQ(r.year, 2026);
    EXPECT_EQ(r.month, 12);
    EXPECT_EQ(r.day, 27);
    EXPECT_EQ(r.hour, 23);
    EXPECT_EQ(r.minute, 59);
    EXPECT_EQ(r.second, 58);
    EXPECT_DOUBLE_EQ(r.secondsSinceMidnight, 86398.25);

    clock.adjust(3);  // a GPS lock moves the station's clock across midnight
    r = clock.now();
    EXPECT_EQ(r.day, 28);
    EXPECT_EQ(r.hour, 0);
    EXPECT_EQ(r.second, 1);
    EXPECT_DOUBLE_EQ(clock.seconds(), 1.25);
    clock.adjust(std::numeric_limits<double>::infinity());  // ignored
    EXPECT_DOUBLE_EQ(clock.seconds(), 1.25);

    SystemClock real;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    EXPECT_EQ(real.now().year, local.tm_year + 1900);

    if (oldTz)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace zelt
