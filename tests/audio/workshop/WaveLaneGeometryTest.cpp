#include "audio/workshop/core/WaveLaneGeometry.h"

#include "audio/engine/dsp/AudioFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace vido {
namespace {

// Material 0 … 10 s placed at output 0 on a timeline of ten seconds.
AudioWorkshopTiming plainTiming()
{
    AudioWorkshopTiming timing;
    const MediaTimeRange whole{MediaTime::fromSeconds(0), MediaTime::fromSeconds(10)};
    timing.timeline = CursorTiming({{.at = MediaTime::fromSeconds(0), .source = whole}}, whole);
    timing.length = 10;
    return timing;
}

TEST(WaveLaneGeometry, LevelsAndPositions)
{
    const WaveLaneGeometry lane{.width = 200, .height = 54, .lower = 2, .upper = 4};
    EXPECT_EQ(lane.x(3), 100);
    struct Case {
        double y;
        double dB;
    };
    // 1 dB a point on a 54-point lane; halves round away from zero.
    for (const Case c : {Case{-5, 18}, Case{0, 18}, Case{18, 0}, Case{17.5, 1}, Case{18.5, -1}, Case{54, -36},
                         Case{90, -36}})
        EXPECT_EQ(lane.dBAt(c.y), c.dB) << c.y;
    EXPECT_EQ(lane.y(30), 0);
    EXPECT_EQ(lane.y(-50), 54);
    EXPECT_EQ(lane.y(0), 18);

    // A pointer beyond either edge reads the viewport's bound.
    const AudioWorkshopTiming timing = plainTiming();
    EXPECT_EQ(lane.timeAt(-40, timing, nullptr, nullptr), 2);
    EXPECT_EQ(lane.timeAt(500, timing, nullptr, nullptr), 4);

    // A viewport of no length counts as a microsecond.
    const WaveLaneGeometry empty{.width = 0.5, .height = 86, .lower = 1, .upper = 1};
    EXPECT_DOUBLE_EQ(empty.span(), 1e-6);
    EXPECT_TRUE(std::isfinite(empty.x(2)));
    EXPECT_DOUBLE_EQ(empty.timeAt(0.5, timing, nullptr, nullptr), 1 + 0.5e-6);
}

// One second of mono sound at 0.5, leased like a render.
AudioWaveform oneSecond(const QString& path, int rate = 48000)
{
    {
        CafWriter writer(path, 1, rate);
        std::vector<float> samples(size_t(rate), 0.5f);
        const float* channels[1] = {samples.data()};
        writer.write(channels, int(samples.size()));
        writer.close();
    }
    return AudioWaveform::build(std::make_shared<const AudioCacheResidency::Lease>(path, "k", false));
}

TEST(WaveLaneGeometry, SnapsToTheNearerCrossingWithinReach)
{
    QTemporaryDir dir;
    const AudioWaveform waveform = oneSecond(dir.filePath("wave.caf"));
    const AudioWorkshopTiming timing = plainTiming();
    // Frames 0.1 s + i: positive, with sign changes entering frames 4790 and 4810.
    AudioWaveform::Samples samples{4780, std::vector<float>(40, 0.25f)};
    for (int i = 10; i < 30; ++i)
        samples.values[size_t(i)] = -0.25f;
    // 500 points over 0.0995 … 0.1005 s: two microseconds a point, 12 frames in reach.
    const WaveLaneGeometry lane{.width = 500, .height = 86, .lower = 0.0995, .upper = 0.1005};
    const auto at = [&](double frame) { return (frame / 48000 - lane.lower) / 2e-6; };
    const auto snapped = [&](double x) { return lane.timeAt(x, timing, &waveform, &samples) * 48000; };
    EXPECT_NEAR(snapped(at(4792)), 4790, 1e-6);
    EXPECT_NEAR(snapped(at(4807)), 4810, 1e-6);
    // Halfway: the earlier crossing wins the tie.
    EXPECT_NEAR(snapped(at(4800)), 4790, 1e-6);
    // Without samples, or outside a quarter of the span, the time stays.
    EXPECT_NEAR(lane.timeAt(at(4792), timing, &waveform, nullptr) * 48000, 4792, 1e-6);
    const WaveLaneGeometry narrow{.width = 200, .height = 86, .lower = 0.09995, .upper = 0.09999};
    EXPECT_NEAR(narrow.timeAt(100, timing, &waveform, &samples), 0.09997, 1e-12);
}

TEST(WaveLaneGeometry, ColumnsComeFromBlocksDownToTwoFramesThenFromSingleSamples)
{
    QTemporaryDir dir;
    // A rate of 2^15, so that the frames a column come out exact.
    const AudioWaveform waveform = oneSecond(dir.filePath("wave.caf"), 32768);
    AudioWorkshopTiming timing = plainTiming();
    AudioWaveform::Samples samples{0, std::vector<float>(2000, 0.8f)};
    // Exactly 2 frames a column: bars from the samples, no line.
    const WaveLaneGeometry two{.width = 100, .height = 86, .lower = 0, .upper = 200.0 / 32768};
    const auto blocks = two.picture(timing, waveform, &samples);
    ASSERT_EQ(blocks.columns.size(), 100);
    EXPECT_TRUE(blocks.runs.isEmpty());
    EXPECT_NEAR(blocks.columns[0].peak, 0.8, 1e-6);
    // Without the samples the pyramid's level of the constant 0.5 shows.
    EXPECT_NEAR(two.picture(timing, waveform, nullptr).columns[0].peak, 0.5, 1e-6);
    // One frame a column: one line through the samples.
    const WaveLaneGeometry one{.width = 100, .height = 86, .lower = 0, .upper = 100.0 / 32768};
    const auto line = one.picture(timing, waveform, &samples);
    EXPECT_TRUE(line.columns.isEmpty());
    ASSERT_EQ(line.runs.size(), 1);
    EXPECT_EQ(line.runs[0].size(), 100);
    EXPECT_NEAR(line.runs[0][0].y(), 43 - 43 * 0.8, 1e-4);
    // A lane narrower than a point still draws one column; none past the material.
    const WaveLaneGeometry thin{.width = 0.3, .height = 86, .lower = 0, .upper = 5};
    EXPECT_EQ(thin.picture(timing, waveform, nullptr).columns.size(), 1);
    timing.offset = 2;
    const WaveLaneGeometry before{.width = 50, .height = 86, .lower = 0, .upper = 1};
    EXPECT_TRUE(before.picture(timing, waveform, nullptr).columns.isEmpty());
}

} // namespace
} // namespace vido
