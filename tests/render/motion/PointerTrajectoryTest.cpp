#include "render/motion/PointerTrajectory.h"
#include "render/motion/PointerTrajectoryCache.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QtConcurrent/QtConcurrentMap>
#include <cmath>
#include <random>

using namespace vido;

namespace {

PointerSample at(double seconds, double x, double y, bool visible = true, const char* cursor = nullptr)
{
    PointerSample sample{seconds, x, y, visible, {}, {}};
    if (cursor)
        sample.cursorID = QString::fromLatin1(cursor);
    return sample;
}

QList<double> times(const PointerTrajectory& trajectory)
{
    QList<double> result;
    for (const PointerSample& sample : trajectory.samples())
        result.append(sample.seconds);
    return result;
}

void expectTimes(const PointerTrajectory& trajectory, const QList<double>& expected)
{
    const QList<double> actual = times(trajectory);
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

} // namespace

TEST(PointerTrajectory, EmptyTrackShowsNoPointer)
{
    const PointerTrajectory trajectory({}, {}, 70);
    EXPECT_TRUE(trajectory.samples().isEmpty());
    for (double t : {0.0, 1.0, -1.0, std::nan("")})
        EXPECT_EQ(trajectory.sample(t), std::nullopt);
    EXPECT_EQ(trajectory.lastClick(1), std::nullopt);
}

TEST(PointerTrajectory, StrengthSetsTheSpringStiffness)
{
    // The target lags one event: the third sample is the first pulled towards (1, 1).
    const QList<PointerSample> track{at(0, 0, 0), at(0.1, 1, 1), at(0.2, 1, 1)};
    const struct {
        int strength;
        double omega;
    } cases[] = {{50, 25.94}, {70, 18.8}, {100, 11.6}, {150, 11.6}};
    for (const auto& c : cases) {
        const PointerTrajectory trajectory(track, {}, c.strength);
        const double expected = 1 - std::exp(-c.omega * 0.1) * (1 + c.omega * 0.1);
        EXPECT_NEAR(trajectory.samples()[2].x, expected, 2e-3) << c.strength;
        EXPECT_EQ(trajectory.samples()[1].x, 0) << c.strength;
    }
    const PointerTrajectory raw(track, {}, 0);
    for (qsizetype i = 0; i < track.size(); ++i)
        EXPECT_EQ(raw.samples()[i], track[i]);
}

TEST(PointerTrajectory, ClicksPressAndReleaseAndPinThePointer)
{
    const QList<PointerSample> track{at(0, 0.1, 0.1), at(0.05, 0.2, 0.2), at(0.1, 0.3, 0.3), at(0.15, 0.4, 0.4)};
    const PointerTrajectory trajectory(track, {{0.03, 0.6, 0.7, {}}}, 70);
    expectTimes(trajectory, {0, 0.03, 0.05, 0.1, 0.105, 0.15});
    EXPECT_EQ(trajectory.samples()[1].x, 0.6);
    EXPECT_EQ(trajectory.samples()[2].x, 0.6) << "held while the click pins the pointer";
    for (double t : {0.03, 0.06, 0.104}) {
        const auto sample = trajectory.sample(t);
        ASSERT_TRUE(sample) << t;
        EXPECT_EQ(QPointF(sample->x, sample->y), QPointF(0.6, 0.7)) << t;
    }
    EXPECT_NE(trajectory.sample(0.11)->y, 0.7);

    // Unsorted clicks are sorted; a second press inside the hold cancels the first release.
    const PointerTrajectory twice({}, {{1.05, 0.5, 0.5, true}, {1.0, 0.4, 0.4, {}}}, 70);
    expectTimes(twice, {1.0, 1.05, 1.125});
    EXPECT_EQ(twice.clicks()[0].seconds, 1.0);
    EXPECT_EQ(twice.lastClick(1.07)->seconds, 1.05);
    EXPECT_EQ(twice.lastClick(0.99), std::nullopt);

    // A sample at the release's time stands in for the release.
    const PointerTrajectory suppressed({at(0.9, 0, 0), at(1.075, 0.2, 0.2)}, {{1.0, 0.5, 0.5, {}}}, 70);
    expectTimes(suppressed, {0.9, 1.0, 1.075});
}

TEST(PointerTrajectory, PressTakesTheCursorOfTheVisibleSampleBeforeElseAfter)
{
    const PointerTrajectory before({at(0, 0, 0, true, "arrow"), at(0.5, 0, 0, true, "beam")},
                                   {{0.2, 0.5, 0.5, {}}}, 70);
    EXPECT_EQ(before.samples()[1].cursorID, QStringLiteral("arrow"));
    EXPECT_EQ(before.samples()[2].cursorID, QStringLiteral("arrow")) << "the release keeps the press's cursor";

    const PointerTrajectory hidden({at(0, 0, 0, false, "arrow"), at(0.5, 0, 0, true, "beam")},
                                   {{0.2, 0.5, 0.5, {}}}, 70);
    EXPECT_EQ(hidden.samples()[1].cursorID, QStringLiteral("beam"));

    const PointerTrajectory alone({}, {{0.2, 0.5, 0.5, {}}}, 70);
    EXPECT_EQ(alone.samples()[0].cursorID, std::nullopt);
}

TEST(PointerTrajectory, GapsAndInvisibleSamplesBreakTheTrack)
{
    // 0.3 − 0.1 counts as a full 0.2 s gap.
    const PointerTrajectory gap({at(0, 0, 0), at(0.1, 0.5, 0.5), at(0.3, 1, 1)}, {}, 70);
    EXPECT_EQ(gap.samples()[2].x, 1) << "restarts at the recorded point";
    EXPECT_TRUE(gap.sample(0.49));
    EXPECT_FALSE(gap.sample(0.5));
    EXPECT_NEAR(gap.sample(0.2)->x, gap.samples()[1].x, 1e-12) << "no interpolation across the gap";
    EXPECT_FALSE(gap.sample(-0.1));

    const PointerTrajectory smooth({at(0, 0.2, 0.2), at(0.1, 0.6, 0.2)}, {}, 0);
    EXPECT_NEAR(smooth.sample(0.025)->x, 0.3, 1e-12);
    EXPECT_EQ(smooth.sample(0.025)->seconds, 0);

    const PointerTrajectory hidden({at(0, 0.2, 0.2), at(0.1, 0.6, 0.6, false), at(0.15, 0.8, 0.8)}, {}, 70);
    EXPECT_EQ(hidden.sample(0.05)->x, 0.2) << "the next sample is invisible: hold";
    EXPECT_FALSE(hidden.sample(0.12));
    EXPECT_EQ(hidden.samples()[2].x, 0.8) << "the first visible sample is not smoothed";
    EXPECT_TRUE(hidden.samples()[2].visible);
}

TEST(PointerTrajectory, PassesThroughEveryPress)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 20; ++round) {
        QList<PointerSample> track;
        double t = 0;
        for (int i = 0; i < 200; ++i) {
            t += 0.001 + unit(random) * 0.05;
            track.append(at(t, unit(random), unit(random), unit(random) > 0.05));
        }
        QList<RecordedClick> clicks;
        for (int i = 0; i < 10; ++i)
            clicks.append({unit(random) * t, unit(random), unit(random), {}});
        const PointerTrajectory trajectory(track, clicks, int(unit(random) * 100));
        for (const RecordedClick& click : trajectory.clicks()) {
            const auto sample = trajectory.sample(click.seconds);
            ASSERT_TRUE(sample);
            if (trajectory.lastClick(click.seconds)->seconds == click.seconds) {
                EXPECT_EQ(sample->x, trajectory.lastClick(click.seconds)->x);
            }
        }
        for (qsizetype i = 1; i < trajectory.samples().size(); ++i)
            ASSERT_LE(trajectory.samples()[i - 1].seconds, trajectory.samples()[i].seconds);
    }
}

TEST(PointerTrajectoryCache, EqualInputsShareAnEntryAndTheLimitEvicts)
{
    const QList<PointerSample> track{at(0, 0, 0), at(0.1, 1, 1), at(0.2, 1, 1)};
    const QList<RecordedClick> clicks{{0.25, 0.5, 0.5, {}}};
    PointerTrajectoryCache cache;
    const PointerTrajectory first = cache.trajectory(track, clicks, 70);
    EXPECT_EQ(first, PointerTrajectory(track, clicks, 70));
    const size_t oneEntry = cache.totalCost();
    EXPECT_EQ(oneEntry, (3 + 5) * PointerTrajectoryCache::costPerSample);
    EXPECT_EQ(cache.trajectory(QList<PointerSample>(track), clicks, 70), first);
    EXPECT_EQ(cache.totalCost(), oneEntry);
    EXPECT_NE(cache.trajectory(track, clicks, 20), first);
    EXPECT_EQ(cache.totalCost(), 2 * oneEntry);

    PointerTrajectoryCache small(oneEntry);
    small.trajectory(track, clicks, 70);
    small.trajectory(track, clicks, 20);
    EXPECT_EQ(small.totalCost(), oneEntry);
    EXPECT_EQ(small.trajectory(track, clicks, 70), first);
}

TEST(PointerTrajectoryCache, ConcurrentRequestsAgree)
{
    QList<PointerSample> track;
    for (int i = 0; i < 500; ++i)
        track.append(at(i / 120.0, std::sin(i * 0.1) * 0.5 + 0.5, 0.5));
    const PointerTrajectory expected(track, {}, 70);
    QList<int> strengths;
    for (int i = 0; i < 64; ++i)
        strengths.append(i % 2 ? 70 : 30);
    PointerTrajectoryCache cache;
    const QList<bool> same = QtConcurrent::blockingMapped(strengths, [&](int strength) {
        return cache.trajectory(track, {}, strength) == PointerTrajectory(track, {}, strength);
    });
    EXPECT_FALSE(same.contains(false));
    EXPECT_EQ(cache.trajectory(track, {}, 70), expected);
}
