#include "composition/AudioMixProcessor.h"
#include "composition/AudioReader.h"
#include "composition/AudioTrackID.h"
#include "model/EditingProject.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::EditorVideo;

namespace {

MediaAsset probed(test::Fixture fixture)
{
    return {media::FFmpegProber().probe(test::fixturePath(fixture)), nullptr};
}

// Power of one frequency in the left channel of interleaved stereo.
// The left channel's power at `frequency` over `count` frames from `from`,
// relative to the window's length.
double goertzel(const std::vector<float>& samples, size_t from, size_t count, double frequency)
{
    return test::tonePower(samples.data() + from * 2, count, 2, frequency, 48000) / (double(count) * count);
}

} // namespace

TEST(AudioReader, TracksAreSummed)
{
    const RenderPlan plan = makeRenderPlan(probed(test::Fixture::twoAudioTracks), EditingProject(),
                                           MediaTimeRange::fromSeconds(0, 2), {}, {.alwaysCompose = true});
    AudioReader reader(plan, {});
    EXPECT_EQ(reader.sampleCount(), 96000);
    const std::vector<float> mix = reader.read(1000, 20000);
    ASSERT_EQ(mix.size(), 40000u);
    const QString path = test::fixturePath(test::Fixture::twoAudioTracks);
    const std::vector<float> first = media::openAudioDecoder(path, 0)->read(1000, 20000);
    const std::vector<float> second = media::openAudioDecoder(path, 1)->read(1000, 20000);
    for (size_t i = 0; i < mix.size(); ++i)
        ASSERT_NEAR(mix[i], first[i] + second[i], 1e-5) << i;
}

TEST(AudioReader, FasterSpanLastsHalfAndKeepsItsPitch)
{
    EditingProject project;
    project.speed = QList<SpeedSection>{{0, 4, 2, {}}};
    for (const bool realTime : {false, true}) {
        const RenderPlan plan = makeRenderPlan(probed(test::Fixture::barcode60), project,
                                               MediaTimeRange::fromSeconds(0, 5), {}, {});
        AudioReader reader(plan, {.realTime = realTime});
        EXPECT_EQ(reader.sampleCount(), 3 * 48000) << realTime;
        const std::vector<float> all = reader.read(0, reader.sampleCount());
        ASSERT_EQ(all.size(), size_t(6 * 48000)) << realTime;
        // The 1 kHz tone stays at 1 kHz, it does not become 2 kHz. Short
        // windows: stretching joins pieces of the tone at new phases.
        double kept = 0, doubled = 0;
        for (size_t window = 0; window < 10; ++window) {
            kept += goertzel(all, 12000 + window * 7200, 960, 1000) / 10;
            doubled += goertzel(all, 12000 + window * 7200, 960, 2000) / 10;
        }
        EXPECT_GT(kept, 100 * doubled) << realTime;
        EXPECT_GT(std::sqrt(kept) * 2, 0.09) << realTime; // the tone's level (0.125) is about kept
        // Reading again from the middle gives the same samples.
        const std::vector<float> again = reader.read(30000, 1000);
        for (size_t i = 0; i < again.size(); ++i)
            ASSERT_NEAR(again[i], all[60000 + i], 1e-4) << realTime << " " << i;
    }
}

TEST(AudioReader, EachTrackGoesThroughThePlansMix)
{
    const RenderPlan plan = makeRenderPlan(probed(test::Fixture::barcode60), EditingProject(),
                                           MediaTimeRange::fromSeconds(0, 5), {}, {});
    const int track = plan.asset.asComposition().tracks(media::TrackKind::audio).first()->id;
    struct Halve : AudioMixProcessor {
        int track = 0;
        mutable QList<int64_t> starts;
        void process(int id, int64_t start, float* samples, int64_t frames) const override
        {
            EXPECT_EQ(id, track);
            starts.append(start);
            std::transform(samples, samples + frames * 2, samples, [](float x) { return x / 2; });
        }
    };
    auto halve = std::make_shared<Halve>();
    halve->track = track;
    AudioReader mixed(plan, {.mix = halve});
    AudioReader plain(plan, {});
    const std::vector<float> a = mixed.read(1000, 48000);
    const std::vector<float> b = plain.read(1000, 48000);
    for (size_t i = 0; i < a.size(); i += 997)
        ASSERT_FLOAT_EQ(a[i], b[i] / 2) << i;
    EXPECT_EQ(halve->starts, QList<int64_t>{1000});
}

TEST(EditorAudio, DecodeTrackID)
{
    using EditorAudio::TrackCopy;
    const QList<std::pair<int64_t, std::optional<TrackCopy>>> cases{
        {2'100'000'000, TrackCopy{0, 0}}, {2'100'001'023, TrackCopy{1023, 0}}, {2'100'001'024, TrackCopy{0, 1}},
        {2'100'002'047, TrackCopy{1023, 1}}, {2'100'002'048, std::nullopt}, {2'099'999'999, std::nullopt},
        {1, std::nullopt}, {-2'100'000'000, std::nullopt}};
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(EditorAudio::decodeTrackID(id), expected) << id;
    EXPECT_EQ(EditorAudio::decodeTrackID(EditorAudio::trackID(7, 1)), (TrackCopy{7, 1}));
}
