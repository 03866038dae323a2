#include "audio/engine/mix/EditorAudio.h"
#include "composition/AudioReader.h"
#include "support/media/MediaFixtures.h"
#include "platform/media/MediaProber.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

EditorVideo::Segment segment(double at, double start, double end, double rate = 1)
{
    return {MediaTime::fromSeconds(at), MediaTimeRange::fromSeconds(start, end), rate};
}

using Change = VolumeTrack::Change;

// A movie of `seconds` with one 48 kHz stereo track.
MediaAsset movieAsset(const QString& path, double seconds)
{
    runFfmpeg({"-f", "lavfi", "-i", QString("color=black:s=64x36:r=10:d=%1").arg(seconds), "-f", "lavfi", "-i",
               QString("sine=frequency=300:sample_rate=48000:duration=%1").arg(seconds), "-ac", "2", "-c:v", "libx264",
               "-c:a", "aac", "-shortest", path});
    return {media::FFmpegProber().probe(path), nullptr};
}

} // namespace

TEST(EditorAudio, OutputSpansMapAndMerge)
{
    struct Case {
        QList<SpeechSpan> spans;
        QList<EditorVideo::Segment> segments;
        QList<SpeechSpan> expected;
    };
    const Case cases[] = {
        {{{1, 2}, {2.3, 3}}, {}, {{1, 3}}},
        {{{1, 2}, {2.5, 3}}, {}, {{1, 2}, {2.5, 3}}},
        // A span across a cut is mapped by both segments; speed halves the output times.
        {{{1, 5}}, {segment(0, 0, 2), segment(2, 4, 8, 2)}, {{1, 2.5}}},
        {{{1, 1.5}, {6, 7}}, {segment(0, 0, 2), segment(2, 4, 8)}, {{1, 1.5}, {4, 5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorAudio::outputSpans(c.spans, c.segments), c.expected);
}

TEST(EditorAudio, MusicLoopsUnderTheMovieAndDucksUnderSpeech)
{
    QTemporaryDir dir;
    const MediaAsset movie = movieAsset(dir.filePath("take.mp4"), 25);
    runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=500:sample_rate=44100:duration=10", "-c:a", "aac",
               dir.filePath("music-a.m4a")});
    BackgroundMusic music;
    music.filename = "music-a.m4a";
    music.volume = 0.8f;
    music.ducking = true;
    music.speech = {{5.0, 7.0}};
    const auto loaded = EditorAudio::loadSourceTracks(movie, movie.movie.path, music, std::nullopt);
    ASSERT_TRUE(loaded.musicTrack);
    const CompositionTrack* track = loaded.asset.composition->track(*loaded.musicTrack);
    ASSERT_EQ(track->edits.size(), 3);
    const double piece = track->edits[0].outputDuration.seconds();
    EXPECT_NEAR(piece, 10, 0.05);
    EXPECT_NEAR(track->edits[1].outputStart.seconds(), piece, 1e-9);
    EXPECT_NEAR(track->edits[2].outputEnd().seconds(), 25, 0.05);

    const auto mix = EditorAudio::audioMix(loaded.asset, {.music = music, .musicTrack = loaded.musicTrack});
    ASSERT_TRUE(mix);
    const QList<Change> expected = {{0, 0, 0.8f, 0.8f}, {4.88, 5.0, 0.8f, 0.184f}, {5.0, 5.0, 0.184f, 0.184f},
                                    {7.0, 7.26, 0.184f, 0.8f}};
    const QList<Change> got = mix->track(*loaded.musicTrack)->volume.changes();
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].start, expected[i].start, 1e-4);
        EXPECT_NEAR(got[i].end, expected[i].end, 1e-4);
        EXPECT_FLOAT_EQ(got[i].from, expected[i].from);
        EXPECT_FLOAT_EQ(got[i].to, expected[i].to);
    }
    // Speech from 0.05 s: no volume at 0, the ramp runs over [0, 0.05).
    music.speech = {{0.05, 1}};
    const auto early = EditorAudio::audioMix(loaded.asset, {.music = music, .musicTrack = loaded.musicTrack});
    const auto first = early->track(*loaded.musicTrack)->volume.changes().first();
    EXPECT_EQ(first.start, 0);
    EXPECT_NEAR(first.end, 0.05, 1e-9);

    // A music file under 0.05 s, or none at all, fails.
    runFfmpeg({"-f", "lavfi", "-i", "sine=duration=0.04", "-c:a", "pcm_s16le", dir.filePath("music-b.wav")});
    music.filename = "music-b.wav";
    EXPECT_THROW(EditorAudio::loadSourceTracks(movie, movie.movie.path, music, std::nullopt), EditorAudio::MusicError);
    music.filename = "../music-b.wav";
    EXPECT_THROW(EditorAudio::loadSourceTracks(movie, movie.movie.path, music, std::nullopt), EditorAudio::MusicError);
}

TEST(EditorAudio, RecordingTracksGetVolumesDuckingAndTaps)
{
    QTemporaryDir dir;
    MediaAsset asset = movieAsset(dir.filePath("take.mp4"), 2);
    EXPECT_FALSE(EditorAudio::audioMix(asset, {.voiceoverRanges = {{0.5, 1}},
                                               .voiceoverMode = VoiceoverOriginal::duck}));

    // Positions 0 … 3; the legacy list covers two of them.
    auto composition = std::make_shared<Composition>(asset.asComposition());
    const CompositionEdit edit = composition->tracks(media::TrackKind::audio).first()->edits.first();
    for (int i = 0; i < 3; ++i)
        composition->insert(composition->addTrack(media::TrackKind::audio), edit);
    asset.composition = composition;
    const auto ids = composition->tracks(media::TrackKind::audio);
    const auto mix = EditorAudio::audioMix(
        asset, {.trackSettings = {TrackSettings{0.5f, true, std::nullopt}, TrackSettings{2.0f, false, true}},
                .voiceoverRanges = {{1, 1.5}},
                .voiceoverMode = VoiceoverOriginal::duck});
    ASSERT_TRUE(mix);
    const auto* quiet = mix->track(ids[0]->id);
    ASSERT_TRUE(quiet->processor);
    EXPECT_TRUE(quiet->processor->processVoice());
    EXPECT_FALSE(quiet->processor->compress());
    // Ducking: 35 ms down to a quarter, 60 ms back up.
    const QList<Change> ducked = {{0, 0, 0.5f, 0.5f}, {0.965, 1, 0.5f, 0.125f}, {1.5, 1.56, 0.125f, 0.5f}};
    EXPECT_EQ(quiet->volume.changes().size(), ducked.size());
    EXPECT_NEAR(quiet->volume.at(1.2), 0.125, 1e-6);
    EXPECT_NEAR(quiet->volume.at(1.53), 0.3125, 1e-4);
    EXPECT_TRUE(mix->track(ids[1]->id)->processor->compress());
    EXPECT_FLOAT_EQ(mix->track(ids[1]->id)->volume.at(0), 1.0f); // clamped
    EXPECT_FALSE(mix->track(ids[3]->id)->processor); // no settings: unity, no tap
    EXPECT_FLOAT_EQ(mix->track(ids[3]->id)->volume.at(0), 1.0f);
}

TEST(EditorAudio, SeamsCrossfadeLinearlyWhenMixed)
{
    QTemporaryDir dir;
    // 0.1 before 1.5 s, 0.3 after: the cut [1, 2] hides the step.
    const QString source = dir.filePath("steps.caf");
    runFfmpeg({"-f", "lavfi", "-i", "aevalsrc=if(lt(t\\,1.5)\\,0.1\\,0.3)|if(lt(t\\,1.5)\\,0.1\\,0.3):s=48000:d=3",
               "-c:a", "pcm_f32le", source});
    Composition plain;
    const int id = plain.addTrack(media::TrackKind::audio, 1);
    plain.insert(id, {source, 0, MediaTimeRange::fromSeconds(0, 3), MediaTime::zero(), MediaTime::fromSeconds(3)});
    const MediaAsset asset{media::FFmpegProber().probe(source), std::make_shared<Composition>(plain)};
    const QList<EditorVideo::Segment> segments = {segment(0, 0, 1), segment(1, 2, 3)};
    CutRange filler;
    filler.start = 1;
    filler.end = 2;
    const QList<CutRange> cuts = {filler};

    Composition composed;
    composed.insertTimeRange(plain, MediaTimeRange::fromSeconds(0, 1), MediaTime::zero());
    composed.insertTimeRange(plain, MediaTimeRange::fromSeconds(2, 3), MediaTime::fromSeconds(1));
    EditorAudio::splitAtSeams(composed, asset, cuts, segments, std::nullopt);
    const auto tracks = composed.tracks(media::TrackKind::audio);
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0]->id, EditorAudio::trackID(0, 0));
    EXPECT_EQ(tracks[1]->id, EditorAudio::trackID(0, 1));
    EXPECT_NEAR(tracks[1]->edits.first().outputStart.seconds(), 0.985, 1e-9);

    EditorVideo::RenderPlan plan;
    plan.asset = {asset.movie, std::make_shared<Composition>(composed)};
    plan.range = MediaTimeRange::fromSeconds(0, 2);
    plan.segments = segments;
    const auto mix = EditorAudio::audioMix(plan.asset, {.segments = segments, .seamCuts = cuts});
    ASSERT_TRUE(mix);
    AudioReader reader(plan, {.realTime = false, .mix = mix});
    const std::vector<float> out = reader.read(47000, 2000);
    for (int i = 0; i < 2000; ++i) {
        const double t = (47000 + i) / 48000.0;
        const double w = std::clamp((t - 0.985) / 0.015, 0.0, 1.0);
        ASSERT_NEAR(out[size_t(i) * 2], 0.1 * (1 - w) + 0.3 * w, 2e-4) << t;
    }
}
