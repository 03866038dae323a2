#include "composition/PreviewFrameMetrics.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

constexpr uint64_t ms = 1'000'000;

struct FakeClock {
    uint64_t now = 5'000 * ms;
};

} // namespace

TEST(PreviewFrameMetrics, NeedsFourFramesOfTheLastSecond)
{
    FakeClock clock;
    PreviewFrameMetrics metrics([&] { return clock.now; });
    for (int i = 0; i < 3; ++i) {
        metrics.record(clock.now - 5 * ms);
        clock.now += 100 * ms;
    }
    clock.now -= 100 * ms;
    EXPECT_FALSE(metrics.reading());
    clock.now += 100 * ms;
    metrics.record(clock.now - 5 * ms);
    const auto reading = metrics.reading();
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(reading->fps, 10);
    EXPECT_DOUBLE_EQ(reading->milliseconds, 5);
}

TEST(PreviewFrameMetrics, FramesOlderThanASecondDropOut)
{
    FakeClock clock;
    PreviewFrameMetrics metrics([&] { return clock.now; });
    for (int i = 0; i < 6; ++i) {
        metrics.record(clock.now - 20 * ms);
        clock.now += 50 * ms;
    }
    clock.now -= 50 * ms;
    ASSERT_TRUE(metrics.reading());
    EXPECT_DOUBLE_EQ(metrics.reading()->fps, 20);
    // After a pause, the frames before it no longer count for the reading…
    clock.now += 1'500 * ms;
    EXPECT_FALSE(metrics.reading());
    // … and the next recorded frame finds the list emptied first.
    for (int i = 0; i < 3; ++i) {
        metrics.record(clock.now - 10 * ms);
        clock.now += 10 * ms;
    }
    clock.now -= 10 * ms;
    EXPECT_FALSE(metrics.reading()); // three fresh frames only
    clock.now += 10 * ms;
    metrics.record(clock.now - 10 * ms);
    ASSERT_TRUE(metrics.reading());
    EXPECT_DOUBLE_EQ(metrics.reading()->fps, 100);
    EXPECT_DOUBLE_EQ(metrics.reading()->milliseconds, 10);
}

TEST(PreviewFrameMetrics, FramesFinishedAtOneInstantGiveNoRate)
{
    FakeClock clock;
    PreviewFrameMetrics metrics([&] { return clock.now; });
    for (int i = 0; i < 5; ++i)
        metrics.record(clock.now - ms);
    EXPECT_FALSE(metrics.reading());
}
