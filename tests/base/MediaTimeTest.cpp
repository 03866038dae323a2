#include "base/MediaTime.h"

#include <gtest/gtest.h>

using vido::MediaTime;

TEST(MediaTime, FromSecondsRoundsHalfAwayFromZero)
{
    struct Case {
        double seconds;
        int32_t timescale;
        int64_t value;
    };
    const Case cases[] = {
        {14.9647, 60000, 897882}, {1.0 / 3.0, 60000, 20000}, {1.0 / 3.0, 600, 200},
        {0.5, 1, 1},              {-0.5, 1, -1},             {2.5, 1, 3},
        {-2.5, 1, -3},            {0.0, 60000, 0},
    };
    for (const Case& c : cases) {
        const MediaTime t = MediaTime::fromSeconds(c.seconds, c.timescale);
        EXPECT_EQ(t.value(), c.value) << c.seconds << " at " << c.timescale;
        EXPECT_EQ(t.timescale(), c.timescale);
    }
    EXPECT_FALSE(MediaTime::fromSeconds(std::nan("")).isValid());
    EXPECT_FALSE(MediaTime::fromSeconds(INFINITY).isValid());
}

TEST(MediaTime, SumsAndDifferencesAreExactAcrossTimescales)
{
    const MediaTime third60000 = MediaTime::fromSeconds(1.0 / 3.0, 60000);
    const MediaTime third600 = MediaTime::fromSeconds(1.0 / 3.0, 600);
    const MediaTime sum = third60000 + third600;
    EXPECT_EQ(sum, MediaTime(2, 3));
    EXPECT_EQ(sum.timescale(), 60000);
    EXPECT_EQ(sum.value(), 40000);

    EXPECT_EQ(MediaTime(1, 3) + MediaTime(1, 7), MediaTime(10, 21));
    EXPECT_EQ(MediaTime(1, 2) - MediaTime(1, 3), MediaTime(1, 6));
    EXPECT_LT(MediaTime(1, 3), MediaTime(20001, 60000));
    EXPECT_GT(MediaTime(1, 3), MediaTime(19999, 60000));
    EXPECT_FALSE((MediaTime(1, 3) + MediaTime::invalid()).isValid());
}

TEST(MediaTime, CommonTimescaleTooLargeFallsBackToTheLargerOne)
{
    // Two large coprime timescales whose product does not fit in 32 bits.
    const MediaTime a(1, 2147483647);
    const MediaTime b(1, 2147483629);
    const MediaTime sum = a + b;
    EXPECT_EQ(sum.timescale(), 2147483647);
    EXPECT_EQ(sum.value(), 2);
}

TEST(MediaTime, ConvertsToAnotherTimescaleAndSeconds)
{
    EXPECT_EQ(MediaTime(897882, 60000).convertedTo(600).value(), 8979); // 8978.82 rounds up
    EXPECT_DOUBLE_EQ(MediaTime(30000, 60000).seconds(), 0.5);
}
