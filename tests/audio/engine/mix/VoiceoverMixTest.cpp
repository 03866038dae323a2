#include "audio/engine/mix/EngineInstalled.h"
#include "audio/engine/mix/VoiceoverMix.h"
#include "composition/EditorError.h"
#include "composition/MovieExport.h"
#include "model/EditingProject.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"
#include "voiceover/types/VoiceoverFailure.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

constexpr int voiceoverMixRate = 48000;

EditorVideo::Segment outputSegment(double at, double start, double end, double speed = 1)
{
    return {MediaTime::fromSeconds(at), MediaTimeRange::fromSeconds(start, end), speed};
}

struct ClipEdit {
    double source;
    double duration;
    double output;
    double outputDuration;
};

// A loose movie with a 4 s 440 Hz clip in its voiceover folder, as the speech
// engine writes them.
struct ClipFiles {
    QTemporaryDir dir;
    QString movie = dir.filePath("Demo.mov");
    VoiceoverClip clip{.id = Uuid::create(), .audioID = Uuid::create(), .start = 10, .trimStart = 0, .length = 4,
                       .duration = 4};

    ClipFiles()
    {
        QDir().mkpath(dir.filePath("Demo.voiceover"));
        runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:duration=4", "-c:a", "pcm_s16le",
                   clip.audioURL(movie)});
    }
    EditingProject project(QList<VoiceoverClip> clips) const
    {
        EditingProject p;
        p.voiceovers = clips;
        return p;
    }
};

QList<ClipEdit> clipEditsOf(const Composition& composition, int id)
{
    QList<ClipEdit> result;
    for (const CompositionEdit& edit : composition.track(id)->edits)
        result.append({edit.source.start.seconds(), edit.source.duration.seconds(), edit.outputStart.seconds(),
                       edit.outputDuration.seconds()});
    return result;
}

} // namespace

TEST(VoiceoverMix, ClipsAreCutAndTimedLikeTheOutput)
{
    ClipFiles files;
    VoiceoverClip trimmed = files.clip;
    trimmed.trimStart = 1;
    trimmed.length = 2;
    struct Case {
        const char* name;
        VoiceoverClip clip;
        QList<EditorVideo::Segment> segments;
        QList<ClipEdit> edits;
    };
    const Case cases[] = {
        {"as recorded", files.clip, {outputSegment(0, 0, 60)}, {{0, 4, 10, 4}}},
        {"across a cut: two edits back to back", files.clip, {outputSegment(0, 0, 11), outputSegment(11, 12, 60)},
         {{0, 1, 10, 1}, {2, 2, 11, 2}}},
        {"at twice the speed: half as long", files.clip, {outputSegment(0, 0, 10), outputSegment(10, 10, 20, 2)},
         {{0, 4, 10, 2}}},
        {"trimmed", trimmed, {outputSegment(0, 0, 60)}, {{1, 2, 10, 2}}},
        {"beyond the file's end", [&] {
             VoiceoverClip longer = files.clip;
             longer.length = 6;
             return longer;
         }(),
         {outputSegment(0, 0, 60)}, {{0, 4, 10, 4}}},
    };
    for (const Case& c : cases) {
        MediaAsset asset;
        Composition composition;
        const QSet<int> tracks = VoiceoverMix::addTracks(files.project({c.clip}), asset, composition, files.movie,
                                                         c.segments, false, std::nullopt, {}, media::FFmpegProber());
        ASSERT_EQ(tracks.size(), 1) << c.name;
        const QList<ClipEdit> edits = clipEditsOf(composition, *tracks.begin());
        ASSERT_EQ(edits.size(), c.edits.size()) << c.name;
        for (qsizetype i = 0; i < edits.size(); ++i) {
            EXPECT_NEAR(edits[i].source, c.edits[i].source, 1e-3) << c.name;
            EXPECT_NEAR(edits[i].duration, c.edits[i].duration, 1e-3) << c.name;
            EXPECT_NEAR(edits[i].output, c.edits[i].output, 1e-3) << c.name;
            EXPECT_NEAR(edits[i].outputDuration, c.edits[i].outputDuration, 1e-3) << c.name;
        }
    }
}

TEST(VoiceoverMix, ClipsThatAreNotHeardOrCannotBe)
{
    ClipFiles files;
    VoiceoverClip empty = files.clip;
    empty.length = 0;
    const QList<EditorVideo::Segment> whole{outputSegment(0, 0, 60)};
    MediaAsset asset;
    Composition composition;
    const media::FFmpegProber prober;

    EXPECT_TRUE(VoiceoverMix::addTracks(files.project({empty}), asset, composition, files.movie, whole, false,
                                        std::nullopt, {}, prober)
                    .isEmpty());
    EXPECT_TRUE(VoiceoverMix::addTracks(files.project({files.clip}), asset, composition, files.movie,
                                        {outputSegment(0, 0, 9), outputSegment(9, 15, 60)}, false, std::nullopt, {}, prober)
                    .isEmpty());
    EXPECT_TRUE(VoiceoverMix::addTracks(EditingProject(), asset, composition, std::nullopt, whole, false,
                                        std::nullopt, {}, prober)
                    .isEmpty());
    EXPECT_THROW(VoiceoverMix::addTracks(files.project({empty}), asset, composition, std::nullopt, whole, false,
                                         std::nullopt, {}, prober),
                 EditorError);
    EXPECT_TRUE(composition.tracks().isEmpty());

    // A file with a picture but no sound.
    VoiceoverClip mute = files.clip;
    mute.audioID = Uuid::create();
    runFfmpeg({"-f", "lavfi", "-i", "color=black:s=32x32:r=10:d=1", "-c:v", "libx264", "-f", "mov",
               mute.audioURL(files.movie)});
    EXPECT_THROW(VoiceoverMix::addTracks(files.project({mute}), asset, composition, files.movie, whole, false,
                                         std::nullopt, {}, prober),
                 VoiceoverFailure);
}

TEST(VoiceoverMix, AnEditedClipPlaysItsLeasedRenderUnlessBypassed)
{
    const EngineInstalled engine;
    ClipFiles files;
    EditingProject project = files.project({files.clip});
    AudioTrackEdits quieter;
    quieter.gain = 0.5;
    project.audioEdits = AudioEdits({{AudioEdits::voiceoverTrackKey(files.clip.id), quieter}}, {});
    const QList<EditorVideo::Segment> whole{outputSegment(0, 0, 60)};

    MediaAsset asset;
    Composition composition;
    const int id = *VoiceoverMix::addTracks(project, asset, composition, files.movie, whole, false, std::nullopt,
                                            {}, media::FFmpegProber())
                        .begin();
    const QString rendered = composition.track(id)->edits.at(0).file;
    EXPECT_NE(rendered, files.clip.audioURL(files.movie));
    EXPECT_EQ(asset.leases->list().size(), 1u);

    Composition bypassed;
    const int plain = *VoiceoverMix::addTracks(project, asset, bypassed, files.movie, whole, true, std::nullopt, {},
                                               media::FFmpegProber())
                           .begin();
    EXPECT_EQ(bypassed.track(plain)->edits.at(0).file, files.clip.audioURL(files.movie));
}

namespace {

// An 8 s take of 1 kHz with a 440 Hz clip over source 1…4 s and a cut at
// 2…2.5 s, exported with the engine as main.cpp installs it.
struct DuckedExport {
    const EngineInstalled engine;
    ClipFiles files;
    QString take = files.dir.filePath("take.mp4");
    QString film = files.dir.filePath("film.mp4");
    VoiceoverClip clip = files.clip;

    DuckedExport()
    {
        runFfmpeg({"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=8", "-f", "lavfi", "-i",
                   "sine=frequency=1000:sample_rate=48000:duration=8,volume=4,pan=stereo|c0=c0|c1=c0", "-c:v",
                   "libx264", "-c:a", "aac", "-b:a", "256k", "-shortest", take});
        clip.start = 1;
        clip.length = 3;
        // The clip's files live beside the take now.
        QDir().mkpath(files.dir.filePath("take.voiceover"));
        QFile::copy(files.clip.audioURL(files.movie), clip.audioURL(take));
    }
    std::vector<float> exported(VoiceoverOriginal mode, std::optional<QList<SpeedSection>> speed = std::nullopt)
    {
        EditingProject project;
        project.voiceovers = QList<VoiceoverClip>{clip};
        project.voiceoverOriginal = mode;
        project.cuts = QList<CutRange>{{Uuid::create(), 2, 2.5}};
        project.speed = std::move(speed);
        EditorVideo::MovieExportJob request;
        request.asset = {media::FFmpegProber().probe(take), nullptr};
        request.project = project;
        request.range = MediaTimeRange::fromSeconds(0, 8);
        request.destination = film;
        request.replaceExisting = true;
        request.settings.format = VideoExportSettings::Format::h264;
        request.settings.fps = 30;
        request.settings.shortEdge = 180;
        request.sourceURL = take;
        request.audioPrepared = false;
        request.services = engine.services;
        EditorVideo::exportMovie(request, [](ExportProgress) {});
        return media::openAudioDecoder(film)->read(0, int64_t(7 * voiceoverMixRate));
    }
};

// The level of a tone in dBFS between two output times.
double level(const std::vector<float>& stereo, double from, double to, double frequency)
{
    const auto count = size_t((to - from) * voiceoverMixRate);
    const double power = tonePower(stereo.data() + size_t(from * voiceoverMixRate) * 2, count, 2, frequency,
                                   voiceoverMixRate);
    return 20 * std::log10(std::max(2 * std::sqrt(power) / double(count), 1e-9));
}

} // namespace

// The clip plays at output 1…3.5 s, the take beneath it as chosen.
TEST(VoiceoverMix, TheExportDucksOrMutesTheRecordingUnderTheClip)
{
    DuckedExport run;
    const std::vector<float> normal = run.exported(VoiceoverOriginal::normal);
    const std::vector<float> ducked = run.exported(VoiceoverOriginal::duck);
    const std::vector<float> muted = run.exported(VoiceoverOriginal::mute);
    ASSERT_GE(normal.size(), size_t(6.5 * voiceoverMixRate) * 2);
    // 440 Hz only inside its output window (an AAC frame either side).
    EXPECT_GT(level(normal, 1.1, 3.4, 440), -20);
    EXPECT_LT(level(normal, 0.2, 0.95, 440), -50);
    EXPECT_LT(level(normal, 3.55, 4.5, 440), -50);
    // The take beneath: unchanged, 12 dB down, or silent; as before outside.
    const double take1k = level(normal, 1.2, 3.3, 1000);
    EXPECT_NEAR(take1k, level(normal, 4, 6, 1000), 0.5);
    EXPECT_NEAR(level(ducked, 1.2, 3.3, 1000) - take1k, -12.0, 0.5);
    EXPECT_LT(level(muted, 1.2, 3.3, 1000) - take1k, -60);
    EXPECT_NEAR(level(ducked, 0.2, 0.9, 1000), level(normal, 0.2, 0.9, 1000), 0.5);
    // Down before the clip begins, back 60 ms after it ends.
    EXPECT_NEAR(level(ducked, 3.6, 4.5, 1000), take1k, 0.5);
}

// Source 3…5 s twice as fast: the film is 6.5 s long, the clip's last second
// plays in half a second at output 2.5…3 s, and the ducking follows it there.
TEST(VoiceoverMix, TheExportDucksUnderAClipOverADoubleSpeedSection)
{
    DuckedExport run;
    const QList<SpeedSection> doubled{{.start = 3, .end = 5, .rate = 2, .label = std::nullopt}};
    const std::vector<float> normal = run.exported(VoiceoverOriginal::normal, doubled);
    EXPECT_NEAR(probeJson(run.film, {"-show_format"})["format"].toObject()["duration"].toString().toDouble(), 6.5,
                0.1);
    const std::vector<float> ducked = run.exported(VoiceoverOriginal::duck, doubled);
    ASSERT_GE(normal.size(), size_t(6.4 * voiceoverMixRate) * 2);
    EXPECT_GT(level(normal, 2.55, 2.95, 440), -20);
    EXPECT_LT(level(normal, 3.1, 4.5, 440), -50);
    // Beneath the fast part and right after it.
    EXPECT_NEAR(level(ducked, 2.55, 2.95, 1000) - level(normal, 2.55, 2.95, 1000), -12.0, 0.5);
    EXPECT_NEAR(level(ducked, 3.1, 3.45, 1000), level(normal, 3.1, 3.45, 1000), 0.5);
    EXPECT_NEAR(level(ducked, 4, 6, 1000), level(normal, 4, 6, 1000), 0.5);
}

} // namespace vido::test
