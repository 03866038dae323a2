#include "audio/engine/mix/EngineInstalled.h"
#include "composition/AudioReader.h"
#include "composition/MediaServices.h"
#include "composition/MovieExport.h"
#include "composition/playback/PlaybackFakes.h"
#include "model/EditingProject.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTest>
#include <ebur128.h>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

constexpr int rate = 48000;

// An 8 s take with a steady 1 kHz tone at 0.5 and a 500 Hz music bed at 0.25
// beside it; the project turns 1…3 s down by 12 dB, ducks the music (at 0.8)
// under speech at 4…5 s and removes a filler word at 6…6.5 s, whole periods
// of both tones, so the sound after the seam goes on in phase.
struct EditedTake {
    const EngineInstalled engine;
    QTemporaryDir dir;
    QString movie = dir.filePath("take.mp4");
    EditingProject project;

    EditedTake()
    {
        runFfmpeg({"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=8", "-f", "lavfi", "-i",
                   "sine=frequency=1000:sample_rate=48000:duration=8,volume=4,pan=stereo|c0=c0|c1=c0", "-c:v", "libx264", "-c:a",
                   "aac", "-b:a", "256k", "-shortest", movie});
        runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=500:sample_rate=48000:duration=10,volume=2,pan=stereo|c0=c0|c1=c0", "-c:a", "aac",
                   "-b:a", "256k", dir.filePath("music-a.m4a")});
        AudioRegionEdit quieter;
        quieter.start = 1;
        quieter.end = 3;
        quieter.gainDB = -12;
        AudioTrackEdits edits;
        edits.regions = {quieter};
        project.audioEdits = AudioEdits({{"recording-0", edits}}, {});
        BackgroundMusic music;
        music.filename = "music-a.m4a";
        music.volume = 0.8f;
        music.ducking = true;
        music.speech = {{4, 5}};
        project.music = music;
        const CutRange filler{Uuid::create(), 6, 6.5};
        project.cuts = QList<CutRange>{filler};
        project.fillerCuts = QList<CutRange>{filler};
    }

    // The exported movie's sound, 48 kHz stereo.
    std::vector<float> exported(const EditingProject& edited)
    {
        EditorVideo::MovieExportJob request;
        request.asset = {media::FFmpegProber().probe(movie), nullptr};
        request.project = edited;
        request.range = MediaTimeRange::fromSeconds(0, 8);
        request.destination = dir.filePath("film.mp4");
        request.replaceExisting = true;
        request.settings.format = VideoExportSettings::Format::h264;
        request.settings.fps = 30;
        request.settings.shortEdge = 180;
        request.sourceURL = movie;
        request.audioPrepared = false;
        request.services = engine.services;
        EditorVideo::exportMovie(request, [](ExportProgress) {});
        return media::openAudioDecoder(request.destination)->read(0, int64_t(7.5 * rate));
    }
};

// The amplitude of a tone in the left channel over [from, from + seconds).
double amplitude(const std::vector<float>& stereo, double from, double seconds, double frequency)
{
    const auto count = size_t(seconds * rate);
    return 2 * std::sqrt(tonePower(stereo.data() + size_t(from * rate) * 2, count, 2, frequency, rate)) / count;
}

double peak(const std::vector<float>& stereo, double from, double to)
{
    float most = 0;
    for (auto i = size_t(from * rate) * 2; i < size_t(to * rate) * 2; ++i)
        most = std::max(most, std::abs(stereo[i]));
    return most;
}

// The track's volume and the music's ducking as the audio inspector sets them.
struct Levels {
    double trackGain = 1;
    bool ducking = true;
};

// What the take's edits must sound like, in output time (the filler's seam at 6 s).
void expectEdited(const std::vector<float>& sound, Levels levels = {})
{
    ASSERT_GE(sound.size(), size_t(7.4 * rate) * 2);
    EXPECT_NEAR(amplitude(sound, 0.2, 0.5, 1000) / (0.5 * levels.trackGain), 1, 0.06);
    // The region, 12 dB down; within 0.5 dB of the track's gain on top.
    EXPECT_NEAR(amplitude(sound, 1.5, 1, 1000) / (0.125 * levels.trackGain), 1, 0.06);
    EXPECT_NEAR(amplitude(sound, 0.2, 0.5, 500), 0.8 * 0.25, 0.015);
    const double underSpeech = levels.ducking ? 0.23 : 1;
    EXPECT_NEAR(amplitude(sound, 4.3, 0.5, 500) / (0.8 * underSpeech * 0.25), 1, 0.06);
    // The two copies crossfade at the seam: no doubled blip.
    EXPECT_LE(peak(sound, 5.97, 6.03), 1.1 * peak(sound, 5.6, 5.9));
}

TEST(EditedSound, AnExportSoundsAsEdited)
{
    EditedTake take;
    SCOPED_TRACE("export");
    expectEdited(take.exported(take.project));
}

TEST(EditedSound, AnExportReachesItsLoudnessTarget)
{
    EditedTake take;
    EditingProject mastered = take.project;
    AudioNormalization target;
    target.target = AudioNormalization::Target::custom;
    target.customLUFS = -14;
    mastered.audioEdits->normalization = target;
    const std::vector<float> sound = take.exported(mastered);

    ebur128_state* meter = ebur128_init(2, rate, EBUR128_MODE_I);
    ebur128_add_frames_float(meter, sound.data(), sound.size() / 2);
    double integrated = 0;
    ebur128_loudness_global(meter, &integrated);
    ebur128_destroy(&meter);
    EXPECT_NEAR(integrated, -14, 0.5);
}

// Imported music with no track edited: the export still prepares the source.
TEST(EditedSound, MusicAloneReachesTheExport)
{
    EditedTake take;
    EditingProject musicOnly;
    musicOnly.music = take.project.music;
    const std::vector<float> sound = take.exported(musicOnly);
    ASSERT_GE(sound.size(), size_t(7.4 * rate) * 2);
    EXPECT_NEAR(amplitude(sound, 0.2, 0.5, 500), 0.8 * 0.25, 0.015);
    EXPECT_NEAR(amplitude(sound, 4.3, 0.5, 500) / (0.8 * 0.23 * 0.25), 1, 0.06);
    EXPECT_NEAR(amplitude(sound, 0.2, 0.5, 1000), 0.5, 0.03);
}

// The audio inspector's controls: the track's volume at 150 % (higher, the
// export's level limit would turn the whole mix down) and the music bed
// without ducking, heard in the preview and written by the export.
EditingProject withLevels(EditingProject project, Levels levels)
{
    AudioTrackEdits edits = project.trackEdits("recording-0");
    edits.gain = levels.trackGain;
    project.audioEdits->tracks.insert("recording-0", edits);
    project.music->ducking = levels.ducking;
    return project;
}

TEST(EditedSound, TrackVolumeAndMusicDuckingReachTheExport)
{
    EditedTake take;
    const Levels levels{1.5, false};
    expectEdited(take.exported(withLevels(take.project, levels)), levels);
}

TEST(EditedSound, ThePreviewPlaysWhatTheExportWrites)
{
    for (const Levels levels : {Levels{}, Levels{1.5, false}}) {
        SCOPED_TRACE(levels.ducking ? "as edited" : "louder, no ducking");
        EditedTake take;
        take.project = withLevels(take.project, levels);
        FakeHost host;
        host.movie = take.movie;
        host.length = 8;
        host.document = take.project;
        auto* player = new FakePlayer;
        EditorPlayback playback(
            host, std::unique_ptr<PreviewPlayer>(player),
            [](std::chrono::milliseconds delay) { return QCoro::sleepFor(delay); }, take.engine.services);
        playback.apply(QCoro::waitFor(playback.prepare(take.movie, take.project, std::nullopt)), QStringLiteral("music-a.m4a"));
        // The refresh renders the edits, then plays the master.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return playback.previewTiming() && playback.previewTask().finished() && !host.renderProgress; }, 60000));
        ASSERT_EQ(host.statusLine, QString());

        // Read as the player reads its item.
        const MediaAsset& asset = player->item->asset();
        AudioReader reader({asset, {MediaTime::zero(), asset.duration()}, {}, nullptr},
                           {.realTime = true, .mix = player->item->audioMix()});
        SCOPED_TRACE("preview");
        expectEdited(reader.read(0, int64_t(7.5 * rate)), levels);
    }
}

} // namespace
} // namespace vido::test
