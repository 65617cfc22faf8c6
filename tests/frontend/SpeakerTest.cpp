#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "frontend/ToneQueue.h"
#include "frontend/headless/Headless.h"
#include "support/FakePlatform.h"

namespace zelt {
namespace {

TEST(ToneQueue, TonesFollowEachOtherAndFractionalTicksCount) {
    ToneQueue q(20.0);
    ScheduledTone a = q.add(800, 18.2, 100.0);  // one second
    EXPECT_DOUBLE_EQ(a.start, 100.0);
    EXPECT_DOUBLE_EQ(a.duration, 1.0);
    ScheduledTone b = q.add(20000, 0.3, 100.5);  // a rest of 0.3 tick, after the first
    EXPECT_DOUBLE_EQ(b.start, 101.0);
    EXPECT_NEAR(b.duration, 0.3 / 18.2, 1e-12);
    EXPECT_TRUE(q.busy(101.0));
    EXPECT_FALSE(q.busy(101.1));
    // After a silence the next tone starts at once.
    EXPECT_DOUBLE_EQ(q.add(700, 1, 200.0).start, 200.0);
    // Nothing to play: no length, a negative or NaN length.
    EXPECT_EQ(q.add(700, 0, 300.0).duration, 0);
    EXPECT_EQ(q.add(700, -2, 300.0).duration, 0);
    EXPECT_EQ(q.add(700, std::nan(""), 300.0).duration, 0);
}

TEST(ToneQueue, ABurstIsCappedSoItNeverPlaysForMinutes) {
    ToneQueue q(20.0);
    double queued = 0;
    for (int i = 0; i < 10000; ++i) queued += q.add(2000, 1, 0.0).duration;
    EXPECT_NEAR(queued, 20.0, 1e-9);
    EXPECT_NEAR(q.pending(0.0), 20.0, 1e-9);
    EXPECT_EQ(q.add(2000, 1, 0.0).duration, 0);  // full: dropped
    // A long tone is cut to the room left.
    ToneQueue r(20.0);
    ScheduledTone t = r.add(800, 18.2 * 600, 5.0);
    EXPECT_DOUBLE_EQ(t.duration, 20.0);
    // As the queue plays, room comes back.
    EXPECT_NEAR(r.add(800, 18.2, 15.0).duration, 1.0, 1e-9);
}

TEST(ToneQueue, RestsAreSilence) {
    EXPECT_TRUE(isRest(20000));
    EXPECT_TRUE(isRest(32767));
    EXPECT_TRUE(isRest(0));
    EXPECT_TRUE(isRest(std::nan("")));
    EXPECT_FALSE(isRest(37));
    EXPECT_FALSE(isRest(800));
    EXPECT_FALSE(isRest(19999));
}

TEST(HeadlessSpeaker, RecordsWhatWouldPlay) {
    test::TempDir dir;
    HeadlessSpeaker sp(dir.path() / "tones.txt");
    sp.beep();  // BEEP: 800 Hz for a quarter second
    sp.sound(20000, 1.5);
    ASSERT_EQ(sp.record().size(), 2u);
    EXPECT_DOUBLE_EQ(sp.record()[0].frequency, 800);
    EXPECT_NEAR(sp.record()[0].ticks / 18.2, 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(sp.record()[1].frequency, 20000);
    EXPECT_DOUBLE_EQ(sp.record()[1].ticks, 1.5);
    EXPECT_TRUE(sp.busy());
    EXPECT_EQ(dir.read("tones.txt"), "800 4.55\n20000 1.5\n");
}

}  // namespace
}  // namespace zelt
