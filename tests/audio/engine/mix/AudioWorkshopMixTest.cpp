#include "audio/engine/cache/AudioRenderCache.h"
#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioLoudness.h"
#include "audio/engine/dsp/AudioNormalizationRules.h"
#include "audio/engine/mix/AudioWorkshopMix.h"
#include "audio/engine/mix/EditorAudio.h"
#include "audio/engine/mix/RenderedAsset.h"
#include "support/media/MediaFixtures.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace vido;
using namespace vido::test;

namespace {

// A take with a tone, music beside it, and a project that edits, ducks,
// cuts a filler and masters.
struct MasteredProject {
    QTemporaryDir dir;
    QString movie;
    EditingProject project;
    EditorVideo::RenderPlan plan;
    std::shared_ptr<const AudioMixProcessor> mix;

    MasteredProject()
    {
        movie = dir.filePath("take.mp4");
        runFfmpeg({"-f", "lavfi", "-i", "color=black:s=64x36:r=10:d=6", "-f", "lavfi", "-i",
                   "sine=frequency=300:sample_rate=48000:duration=6,volume=0.4", "-ac", "2", "-c:v", "libx264", "-c:a",
                   "aac", "-shortest", movie});
        runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=500:sample_rate=44100:duration=2", "-c:a", "aac",
                   dir.filePath("music-a.m4a")});
        AudioTrackEdits edits;
        edits.gain = 0.8;
        AudioEdits audio({{"recording-0", edits}}, {AudioEffect(CompressorEffect{})});
        audio.normalization = AudioNormalization{};
        project.audioEdits = audio;
        BackgroundMusic music;
        music.filename = "music-a.m4a";
        music.volume = 0.5f;
        music.ducking = true;
        music.speech = {{1, 2}};
        project.music = music;
        CutRange filler;
        filler.start = 2;
        filler.end = 3;
        project.fillerCuts = QList<CutRange>{filler};
    }

    // What the preview or the export builds before asking for the master.
    void build()
    {
        const MediaAsset movieAsset{media::FFmpegProber().probe(movie), nullptr};
        const auto rendered = AudioRenderCache::renderedAsset(movieAsset, movie, project, std::nullopt, [](double) {}, false);
        const QList<EditorVideo::Segment> segments = {
            {MediaTime::zero(), MediaTimeRange::fromSeconds(0, 2), 1},
            {MediaTime::fromSeconds(2), MediaTimeRange::fromSeconds(3, 6), 1},
        };
        const Composition from = rendered.asset.asComposition();
        auto composed = std::make_shared<Composition>();
        composed->insertTimeRange(from, segments[0].source, segments[0].at);
        composed->insertTimeRange(from, segments[1].source, segments[1].at);
        EditorAudio::splitAtSeams(*composed, rendered.asset, *project.fillerCuts, segments, rendered.musicTrack);
        plan = {};
        plan.asset = {rendered.asset.movie, composed};
        AudioCacheResidency::shareLeases(rendered.asset, plan.asset);
        plan.range = MediaTimeRange::fromSeconds(0, 5);
        plan.segments = segments;
        mix = EditorAudio::audioMix(plan.asset, {.music = project.music,
                                                 .musicTrack = rendered.musicTrack,
                                                 .segments = segments,
                                                 .seamCuts = *project.fillerCuts});
    }
};

QString masterFile(const EditorVideo::RenderPlan& plan)
{
    const auto tracks = plan.asset.composition->tracks(media::TrackKind::audio);
    EXPECT_EQ(tracks.size(), 1);
    return tracks.isEmpty() ? QString() : tracks.first()->edits.first().file;
}

} // namespace

TEST(AudioWorkshopMix, PlansComeBackMasteredFromOneCachedFile)
{
    MasteredProject setup;
    setup.build();
    auto mastered = std::make_unique<EditorVideo::RenderPlan>(
        AudioWorkshopMix::masteredPlan(setup.plan, setup.mix, setup.project, setup.movie));
    const QString file = masterFile(*mastered);
    EXPECT_TRUE(QRegularExpression("/take\\.audio-cache/master-[0-9a-f]{64}\\.caf$").match(file).hasMatch()) << file.toStdString();
    EXPECT_EQ(AudioFile::open(file)->length(), 240000);
    EXPECT_EQ(AudioFile::open(file)->channels(), 2);
    EXPECT_EQ(mastered->range, setup.plan.range);
    EXPECT_EQ(mastered->segments, setup.plan.segments);
    EXPECT_EQ(mastered->asset.composition->tracks(media::TrackKind::video).size(), 1);
    const double target = AudioNormalizationRules::targetLoudness(*setup.project.audioEdits->normalization);
    EXPECT_NEAR(integratedLoudness({"-i", file}), target, 0.2);
    EXPECT_TRUE(QFile::exists(AudioRenderCache::dryURL(file))); // the compressor asks for the dry mix
    EXPECT_FALSE(AudioWorkshopMix::isLevelLimited(mastered->asset));

    // Again: the same file, not rendered anew.
    const QDateTime written = QFileInfo(file).lastModified();
    setup.build();
    std::optional<EditorVideo::RenderPlan> again =
        AudioWorkshopMix::masteredPlan(setup.plan, setup.mix, setup.project, setup.movie);
    EXPECT_EQ(masterFile(*again), file);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);

    // A plain movie asset comes back as it is.
    EditorVideo::RenderPlan plain;
    plain.asset.movie = media::FFmpegProber().probe(setup.movie);
    EXPECT_FALSE(AudioWorkshopMix::masteredPlan(plain, nullptr, setup.project, setup.movie).asset.isComposition());

    // Closing the folder purges what nobody reads; the master waits for its plan.
    setup.plan = {};
    setup.mix.reset();
    AudioCacheResidency::closeFolder(setup.movie);
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_TRUE(QFile::exists(file));
    mastered.reset();
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_TRUE(QFile::exists(file)); // `again` still plays it
    again.reset();
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(AudioRenderCache::dryURL(file)));
    AudioCacheResidency::openFolder(setup.movie);
}

TEST(AudioWorkshopMix, ConcurrentMastersPublishOneFile)
{
    MasteredProject setup;
    setup.project.audioEdits->normalization.reset();
    setup.project.audioEdits->masterChain.reset();
    setup.build();
    EditorVideo::RenderPlan results[2];
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i] = std::thread([&, i] {
            results[i] = AudioWorkshopMix::masteredPlan(setup.plan, std::static_pointer_cast<const AudioMix>(setup.mix)->clone(),
                                                        setup.project, setup.movie);
        });
    }
    for (auto& t : threads)
        t.join();
    const QString file = masterFile(results[0]);
    EXPECT_EQ(masterFile(results[1]), file);
    const QDir folder(QFileInfo(file).path());
    EXPECT_EQ(folder.entryList({"master-*.caf"}, QDir::Files).size(), 1);
    EXPECT_TRUE(folder.entryList({".*.caf"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists(AudioRenderCache::dryURL(file)));
    EXPECT_FALSE(QFile::exists(AudioRenderCache::levelLimitURL(file)));
}

namespace {

// A mix of a kind the master cannot copy for a second reader: read in one span.
struct OneReaderMix final : AudioMixProcessor {
    std::shared_ptr<const AudioMixProcessor> inner;
    void process(int trackId, int64_t start, float* samples, int64_t frames) const override
    {
        inner->process(trackId, start, samples, frames);
    }
};

std::vector<float> interleaved(const QString& file)
{
    auto reader = AudioFile::open(file);
    std::vector<float> left(size_t(reader->length())), right(left.size());
    float* channels[2] = {left.data(), right.data()};
    EXPECT_EQ(reader->readFully(channels, int(left.size())), int(left.size()));
    std::vector<float> both;
    for (size_t i = 0; i < left.size(); ++i)
        both.insert(both.end(), {left[i], right[i]});
    return both;
}

// The largest level difference in dB over 10 ms windows louder than −60 dBFS.
double largestLevelDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    double worst = 0;
    for (size_t i = 0; i + 960 <= std::min(a.size(), b.size()); i += 960) {
        double x = 0, y = 0;
        for (size_t k = i; k < i + 960; ++k) {
            x += double(a[k]) * a[k];
            y += double(b[k]) * b[k];
        }
        if (y / 960 > 1e-6)
            worst = std::max(worst, std::abs(10 * std::log10(x / y)));
    }
    return worst;
}

} // namespace

TEST(AudioWorkshopMix, ChunkedMasterSoundsAsOneReaderDoes)
{
    // 70 s of speech-like tone and noise, music ducked under it, a filler cut
    // whose seam crossfades, and a master chain with memory in every stage.
    MasteredProject setup;
    runFfmpeg({"-f", "lavfi", "-i", "color=black:s=64x36:r=10:d=72", "-f", "lavfi", "-i",
               "sine=frequency=300:sample_rate=48000:duration=72,volume='0.2+0.6*gt(mod(t,5),2)':eval=frame", "-f",
               "lavfi", "-i", "anoisesrc=r=48000:a=0.02:d=72", "-filter_complex", "[1][2]amix=inputs=2:normalize=0",
               "-ac", "2", "-c:v", "libx264", "-c:a", "aac", setup.movie});
    setup.project.audioEdits->masterChain = QList<AudioEffect>{
        AudioEffect(CompressorEffect{}), AudioEffect(DeEsserEffect{}),
        AudioEffect(LimiterEffect{})};
    setup.project.music->speech = {{5, 20}, {31, 50}};
    const MediaAsset movieAsset{media::FFmpegProber().probe(setup.movie), nullptr};
    const auto rendered =
        AudioRenderCache::renderedAsset(movieAsset, setup.movie, setup.project, std::nullopt, [](double) {}, false);
    const QList<EditorVideo::Segment> segments = {
        {MediaTime::zero(), MediaTimeRange::fromSeconds(0, 30), 1},
        {MediaTime::fromSeconds(30), MediaTimeRange::fromSeconds(31, 72), 1},
    };
    const Composition from = rendered.asset.asComposition();
    auto composed = std::make_shared<Composition>();
    for (const auto& segment : segments)
        composed->insertTimeRange(from, segment.source, segment.at);
    EditorAudio::splitAtSeams(*composed, rendered.asset, *setup.project.fillerCuts, segments, rendered.musicTrack);
    const MediaAsset asset{rendered.asset.movie, composed};
    AudioCacheResidency::shareLeases(rendered.asset, asset);
    const auto mix = [&] {
        return EditorAudio::audioMix(asset, {.music = setup.project.music, .musicTrack = rendered.musicTrack,
                                             .segments = segments, .seamCuts = *setup.project.fillerCuts});
    };
    const AudioWorkshopMix::Input input{asset, mix(), MediaTimeRange::fromSeconds(0, 70), segments};
    auto single = std::make_shared<OneReaderMix>();
    single->inner = mix();
    const AudioWorkshopMix::Input oneReader{asset, single, input.range, segments};

    const QList<AudioEffect> effects = *setup.project.audioEdits->masterChain;
    AudioLoudness spans, whole;
    AudioWorkshopMix::renderInput(input, setup.dir.filePath("spans.caf"), effects, setup.dir.filePath("spans-dry.caf"), {},
                                  &spans);
    AudioWorkshopMix::renderInput(oneReader, setup.dir.filePath("whole.caf"), effects, setup.dir.filePath("whole-dry.caf"),
                                  {}, &whole);

    const std::vector<float> a = interleaved(setup.dir.filePath("spans.caf"));
    const std::vector<float> b = interleaved(setup.dir.filePath("whole.caf"));
    ASSERT_EQ(a.size(), size_t(70 * 48000 * 2));
    ASSERT_EQ(b.size(), a.size());
    EXPECT_LT(largestLevelDifference(a, b), 0.01);
    // Around every seam of the 6.4 s grid, sample by sample.
    for (size_t seam = 307200; seam < 70 * 48000; seam += 307200) {
        for (size_t i = 2 * (seam - 32); i < 2 * (seam + 32); ++i)
            ASSERT_NEAR(a[i], b[i], 1e-4) << "frame " << i / 2;
    }
    EXPECT_EQ(interleaved(setup.dir.filePath("spans-dry.caf")), interleaved(setup.dir.filePath("whole-dry.caf")));
    ASSERT_TRUE(spans.integrated && whole.integrated);
    EXPECT_NEAR(*spans.integrated, *whole.integrated, 0.001);
    EXPECT_NEAR(*spans.truePeak, *whole.truePeak, 0.001);
    EXPECT_NEAR(*spans.integrated, AudioLoudness::measure(setup.dir.filePath("spans.caf")).integrated.value_or(0), 0.001);
}
