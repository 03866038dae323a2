#include "audio/engine/cache/AudioRenderCache.h"
#include "audio/engine/mix/AudioWorkshopMeter.h"
#include "audio/engine/mix/EditorAudio.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

TEST(AudioWorkshopMeter, LevelsEveryTwentyMillisecondsAndLoudness)
{
    QTemporaryDir dir;
    // A full-scale sine left, silence right.
    const QString file = dir.filePath("tone.caf");
    runFfmpeg({"-f", "lavfi", "-i", "aevalsrc=sin(2*PI*1000*t)|0:s=48000:d=1.01", "-c:a", "pcm_f32le", file});
    EditorVideo::RenderPlan plan;
    plan.asset.movie = media::FFmpegProber().probe(file);
    plan.range = MediaTimeRange::fromSeconds(0, 1.01);

    const auto meter = AudioWorkshopMeter::measure(plan, nullptr);
    ASSERT_EQ(meter.levels.size(), 51u);
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_NEAR(meter.levels[i].peak, 1.0, 1e-3) << i;
        EXPECT_NEAR(meter.levels[i].rms, 0.5, 1e-3) << i;
    }
    ASSERT_TRUE(meter.loudness);
    EXPECT_TRUE(meter.loudness->summary.integrated);
    EXPECT_FALSE(meter.normalizationLimited);
    EXPECT_EQ(meter.level(0.5), meter.levels[25]);
    for (double t : {-0.5, std::nan(""), 1.03, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(meter.level(t), AudioWaveform::Level()) << t;
    EXPECT_EQ(meter.level(-0.0), meter.levels[0]);

    // With a mix of fresh processors each time, measuring twice gives the same.
    auto composition = std::make_shared<Composition>(plan.asset.asComposition());
    plan.asset.composition = composition;
    const int track = composition->tracks(media::TrackKind::audio).first()->id;
    const auto mix = EditorAudio::audioMix(plan.asset, {.trackSettings = {TrackSettings{0.5f, true, true}}});
    ASSERT_TRUE(mix->track(track)->processor);
    const auto first = AudioWorkshopMeter::measure(plan, mix);
    const auto second = AudioWorkshopMeter::measure(plan, mix);
    EXPECT_EQ(first.levels, second.levels);
    EXPECT_LT(first.levels[10].peak, 0.9);

    // A master whose normalisation was capped says so.
    QFile limit(AudioRenderCache::levelLimitURL(file));
    ASSERT_TRUE(limit.open(QIODevice::WriteOnly));
    limit.write("\x01", 1);
    limit.close();
    EXPECT_TRUE(AudioWorkshopMeter::measure(plan, nullptr).normalizationLimited);
    plan.asset.composition.reset();
    EXPECT_FALSE(AudioWorkshopMeter::measure(plan, nullptr).normalizationLimited);

    // No positive duration: an empty meter.
    plan.range = MediaTimeRange::fromSeconds(0, 0);
    EXPECT_TRUE(AudioWorkshopMeter::measure(plan, nullptr).levels.empty());
}
