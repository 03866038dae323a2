#include "audio/effects/core/AudioEffectProbe.h"
#include "audio/effects/core/EffectAnalysisSource.h"
#include "audio/effects/core/EffectChain.h"
#include "audio/effects/core/TransferCurves.h"
#include "audio/engine/cache/AudioRenderCache.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/workshop/core/WorkshopTrack.h"
#include "composition/playback/PlayerItem.h"

#include "composition/playback/PlaybackFakes.h"
#include "editor/session/SessionFixture.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spinUntil;

// Waits for the probe's run on the event loop.
std::optional<AudioEffectAnalysis> measure(const AudioEffectProbe& probe)
{
    std::optional<std::optional<AudioEffectAnalysis>> result;
    QCoro::connect(probe.run(), qApp, [&](std::optional<AudioEffectAnalysis> analysis) { result = std::move(analysis); });
    EXPECT_TRUE(spinUntil([&] { return result.has_value(); }, 60000));
    return result.value_or(std::nullopt);
}

// The mean level of the bins around a frequency.
double levelAt(const AudioEffectAnalysis& analysis, double frequency)
{
    const int centre = int(std::lround(frequency * AudioEffectAnalysis::size / analysis.rate));
    double sum = 0;
    for (int k = centre - 2; k <= centre + 2; ++k)
        sum += analysis.spectrum[size_t(k)];
    return sum / 5;
}

struct EngineProbe : ::testing::Test {
    QTemporaryDir folder;
    test::SessionRig rig;
    WorkshopTrack track;
    EffectAnalysisLease lease;

    ~EngineProbe() override { AudioRenderCache::renderPool().waitForDone(); }

    // A movie of `sound` (an ffmpeg audio source) as the session's project.
    void open(const QString& sound)
    {
        const QString movie = folder.filePath(QStringLiteral("take.mkv"));
        ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", sound, "-af", "pan=stereo|c0=c0|c1=c0", "-ar", "48000", "-c:a", "pcm_s16le", movie}));
        rig->setUrl(movie);
        track.id = QStringLiteral("recording-0");
        track.source = {movie, 0, track.id};
    }
    // Sets the track's chain and waits for its analysis render.
    void chain(const QList<AudioEffect>& effects)
    {
        const EffectChainTarget target{false, track.id};
        target.setEffects(*rig, effects);
        lease.setSource(EffectAnalysisSource::make(false, effects, rig->url(), track, rig->project()));
        ASSERT_TRUE(spinUntil([&] { return lease.lease() != nullptr; }, 60000));
    }
    AudioEffectProbe probe(const QList<AudioEffect>& effects, double time)
    {
        return {AudioFacet(*rig), track.id, lease.lease(), time, effects};
    }
};

TEST_F(EngineProbe, APeakOfTwelveDecibelsShowsBetweenBeforeAndAfter)
{
    // A fixed seed: the same noise, and so the same band levels, every run.
    open(QStringLiteral("anoisesrc=d=3:c=white:r=48000:a=0.25:seed=7"));
    AudioEffect eq(AudioEffect::kindOf<EqualizerEffect>);
    auto& bands = std::get<AudioEffect::Equalizer>(eq.parameters).bands;
    bands = {bands[1]};
    bands[0].gain = 12;
    bands[0].q = 1;
    chain({eq});
    ASSERT_TRUE(lease.lease()->url.contains(QStringLiteral("analysis-recording-0")));

    const auto before = measure(probe({}, 1.5));
    const auto after = measure(probe({eq}, 1.5));
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->rate, 48000);
    EXPECT_NEAR(levelAt(*after, 1000) - levelAt(*before, 1000), 12, 1);
    EXPECT_NEAR(levelAt(*after, 100) - levelAt(*before, 100), 0, 1);

    // No lease, no time: nothing to measure.
    AudioEffectProbe bare = probe({eq}, 1.5);
    bare.lease.reset();
    EXPECT_FALSE(measure(bare));
    EXPECT_FALSE(measure(probe({eq}, std::nan(""))));
}

TEST_F(EngineProbe, ACompressorOnASteadyToneReadsItsStaticCurve)
{
    // A square wave at −12 dBFS on both channels: peak and RMS agree.
    open(QStringLiteral("aevalsrc=0.25*sgn(sin(2*PI*200*t)):s=48000:d=3"));
    AudioEffect compressor(AudioEffect::kindOf<CompressorEffect>);
    auto& p = std::get<AudioEffect::Compressor>(compressor.parameters);
    p.threshold = -30;
    p.ratio = 4;
    p.knee = 0;
    AudioEffect gate(AudioEffect::kindOf<GateEffect>);
    chain({gate, compressor});
    const double level = 20 * std::log10(0.25);
    const double expected = level - TransferCurves::compressor(p, level);
    const auto measured = measure(probe({gate, compressor}, 2));
    ASSERT_TRUE(measured);
    EXPECT_NEAR(measured->reduction, expected, 1);

    // Bypassed, the compressor adds no stage: the gate before it answers.
    compressor.bypass = true;
    const auto bypassed = measure(probe({gate, compressor}, 2));
    ASSERT_TRUE(bypassed);
    EXPECT_NEAR(bypassed->reduction, 0, 0.5);
}

TEST_F(EngineProbe, TheMasterReadsThePreviewMixBeforeItsChain)
{
    const QString mix = folder.filePath(QStringLiteral("master.caf"));
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=3000:sample_rate=48000:duration=2", "-c:a", "pcm_f32le", mix}));
    auto asset = MediaAsset{};
    auto composition = std::make_shared<Composition>();
    CompositionEdit edit;
    edit.file = mix;
    edit.source = {MediaTime::zero(), MediaTime::fromSeconds(2)};
    edit.outputDuration = edit.source.duration;
    composition->insert(composition->addTrack(media::TrackKind::audio), edit);
    asset.composition = composition;
    rig.player->preview.replaceCurrentItem(std::make_shared<PlayerItem>(asset));
    EXPECT_EQ(AudioEffectProbe::previewMixFile(*rig.player->preview.currentItem()), mix);

    const AudioEffect utility(AudioEffect::kindOf<UtilityEffect>);
    const AudioEffectProbe master{AudioFacet(*rig), std::nullopt, nullptr, 1, {utility}};
    EXPECT_FALSE(measure(master)) << "no dry file: a chain has nothing to run on";
    const auto plain = measure({AudioFacet(*rig), std::nullopt, nullptr, 1, {}});
    ASSERT_TRUE(plain);
    EXPECT_GT(levelAt(*plain, 3000), levelAt(*plain, 440) + 30);

    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2", "-c:a", "pcm_f32le", "-f", "caf",
                                 AudioRenderCache::dryURL(mix)}));
    const auto dry = measure(master);
    ASSERT_TRUE(dry);
    EXPECT_GT(levelAt(*dry, 440), levelAt(*dry, 3000) + 30);
}

} // namespace
} // namespace vido
