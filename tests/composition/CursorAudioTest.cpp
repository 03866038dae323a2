#include "base/Cancelled.h"
#include "composition/ClickTrackReuse.h"
#include "composition/CursorAudio.h"
#include "composition/EditorError.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/RuntimeFolder.h"
#include "platform/media/SoundFile.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace vido;
using ClickSound = PointerStyle::ClickSound;

namespace {

CursorTiming plain(double duration)
{
    return CursorTiming({{MediaTime::zero(), MediaTimeRange::fromSeconds(0, duration), 1}},
                        MediaTimeRange::fromSeconds(0, duration));
}

// A test sound made by ffmpeg: 0.02 s of constant level.
QString sound(const QString& name, int rate, const QString& codec)
{
    const QString path = test::scratchFolder() + "/" + name + ".caf";
    if (!QFile::exists(path))
        test::runFfmpeg({"-f", "lavfi", "-i", QString("aevalsrc=0.5:s=%1:d=0.02").arg(rate), "-c:a", codec, "-f",
                         "caf", path});
    return path;
}

RecordedClick click(double seconds)
{
    return {seconds, 0.5, 0.5, std::nullopt};
}

CursorAudio::SoundLookup lookupOf(const QString& path)
{
    return [path](ClickSound) { return std::optional(path); };
}

// The process's own temporary folder: no test running beside this one adds
// or removes click files there while it counts them.
QStringList clickFiles()
{
    return QDir(RuntimeFolder::temporaryFolder()).entryList({"clicks-*"});
}

} // namespace

TEST(CursorAudio, SoundsAreResources)
{
    for (ClickSound s : allCases<ClickSound>()) {
        const auto url = CursorAudio::soundURL(s);
        ASSERT_TRUE(url);
        const media::SoundSamples samples = media::readSound(*url);
        EXPECT_EQ(samples.sampleRate, 48000);
        EXPECT_TRUE(samples.floatSamples);
        EXPECT_GT(samples.firstChannel.size(), 1000u);
    }
}

TEST(CursorAudio, ClickTrackIsExactMonoFloatCafWithClicksAtTheirTimes)
{
    PointerStyle style;
    style.clickVolume = 0;
    // 1.5 s of output from source 1 … 2.5: clicks at source 1.25 and 2 sound at 0.25 and 1.
    const CursorTiming timing({{MediaTime::zero(), MediaTimeRange::fromSeconds(1, 2.5), 1}},
                              MediaTimeRange::fromSeconds(0, 1.5));
    const auto file = CursorAudio::renderClickTrack(ClickSound::soft, style, {click(1.25), click(2)},
                                                    timing, 1.0 / 30, {}, lookupOf(sound("flat", 48000, "pcm_f32le")));
    ASSERT_TRUE(file);
    EXPECT_EQ(QFileInfo(file->url()).path(), RuntimeFolder::temporaryFolder());
    EXPECT_TRUE(QFileInfo(file->url()).fileName().startsWith("clicks-"));
    const QJsonObject stream = test::probeJson(file->url(), {"-show_streams"})["streams"].toArray()[0].toObject();
    EXPECT_EQ(stream["codec_name"].toString(), "pcm_f32le");
    EXPECT_EQ(stream["sample_rate"].toString(), "48000");
    EXPECT_EQ(stream["channels"].toInt(), 1);
    const std::vector<float> track = media::readSound(file->url()).firstChannel;
    ASSERT_EQ(track.size(), 72000u);
    // Each click starts within 2 ms of its output time.
    for (int at : {12000, 48000}) {
        EXPECT_EQ(track[size_t(at - 97)], 0.0f) << at;
        EXPECT_NE(track[size_t(at + 96)], 0.0f) << at;
    }
}

TEST(CursorAudio, NoHeardClickGivesNoFile)
{
    const auto lookup = lookupOf(sound("flat", 48000, "pcm_f32le"));
    EXPECT_FALSE(CursorAudio::renderClickTrack(ClickSound::tap, {}, {}, plain(2), 1.0 / 60, {}, lookup));
    EXPECT_FALSE(CursorAudio::renderClickTrack(ClickSound::tap, {}, {click(5)}, plain(2), 1.0 / 60, {}, lookup));
}

TEST(CursorAudio, UnusableSoundsFail)
{
    const QList<std::pair<QString, QString>> unusable{{sound("rate44", 44100, "pcm_f32le"), "44.1 kHz"},
                                                      {sound("int16", 48000, "pcm_s16le"), "integer samples"}};
    const QStringList before = clickFiles();
    for (const auto& [path, what] : unusable) {
        try {
            CursorAudio::renderClickTrack(ClickSound::soft, {}, {click(0.5)}, plain(2), 1.0 / 60, {}, lookupOf(path));
            ADD_FAILURE() << what.toStdString();
        } catch (const EditorError& error) {
            EXPECT_EQ(error.kind(), EditorError::Kind::unsupportedExport);
        }
    }
    try {
        CursorAudio::renderClickTrack(ClickSound::soft, {}, {click(0.5)}, plain(2), 1.0 / 60, {},
                                      [](ClickSound) { return std::nullopt; });
        ADD_FAILURE() << "missing sound";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.code(), ENOENT);
    }
    EXPECT_EQ(clickFiles(), before);
}

TEST(CursorAudio, CancelledOrDroppedTrackLeavesNoFile)
{
    const QString flat = sound("flat", 48000, "pcm_f32le");
    const QStringList before = clickFiles();
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(CursorAudio::renderClickTrack(ClickSound::soft, {}, {click(0.5)}, plain(2), 1.0 / 60,
                                               stop.get_token(), lookupOf(flat)),
                 Cancelled);
    EXPECT_EQ(clickFiles(), before);
    auto file = CursorAudio::renderClickTrack(ClickSound::soft, {}, {click(0.5)}, plain(2), 1.0 / 60);
    ASSERT_TRUE(file);
    const QString url = file->url();
    EXPECT_TRUE(QFile::exists(url));
    file.reset();
    EXPECT_FALSE(QFile::exists(url));
}

TEST(CursorAudio, InsertedTrackEndsWithTheComposition)
{
    const auto file = CursorAudio::renderClickTrack(ClickSound::mechanical, {}, {click(0.5)}, plain(3), 1.0 / 60);
    ASSERT_TRUE(file);
    Composition composition;
    const int video = composition.addTrack(media::TrackKind::video);
    composition.insert(video, {"take.mp4", 0, MediaTimeRange::fromSeconds(0, 2), MediaTime::zero(),
                               MediaTime::fromSeconds(2)});
    const auto inserted =
        CursorAudio::insertClickTrack(*file, composition, MediaTime::fromSeconds(0.5), media::FFmpegProber());
    const CompositionTrack* track = inserted.composition.track(inserted.trackId);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->kind, media::TrackKind::audio);
    ASSERT_EQ(track->edits.size(), 1);
    EXPECT_EQ(track->edits[0].file, file->url());
    EXPECT_NEAR(track->edits[0].outputStart.seconds(), 0.5, 1e-9);
    EXPECT_NEAR(track->edits[0].outputDuration.seconds(), 1.5, 1e-6);
    EXPECT_NEAR(track->edits[0].source.start.seconds(), 0, 1e-9);
    EXPECT_EQ(inserted.composition.duration(), composition.duration());

    // A file without sound (a copy: the holder deletes it).
    const QString silent = test::scratchFolder() + "/silent.mov";
    QFile::copy(test::fixturePath(test::Fixture::camera), silent);
    EXPECT_THROW(CursorAudio::insertClickTrack(CursorAudio::File(silent), composition, MediaTime::zero(),
                                               media::FFmpegProber()),
                 EditorError);
}

TEST(CursorAudio, AHeldTrackIsReusedUntilWhatItSoundsChanges)
{
    const auto lookup = lookupOf(sound("flat", 48000, "pcm_f32le"));
    PointerStyle style;
    const QList<RecordedClick> clicks{click(0.5), click(1.5)};
    auto first = CursorAudio::reusableClickTrack(ClickSound::soft, style, clicks, plain(2), 1.0 / 60, {}, lookup);
    ASSERT_TRUE(first);
    // A style change the clicks do not hear keeps the track.
    style.size = 2;
    EXPECT_EQ(CursorAudio::reusableClickTrack(ClickSound::soft, style, clicks, plain(2), 1.0 / 60, {}, lookup), first);

    struct Change {
        const char* what;
        PointerStyle style;
        QList<RecordedClick> clicks;
        double duration;
    };
    PointerStyle louder = style;
    louder.clickVolume = 0;
    const QList<Change> changes{{"volume", louder, clicks, 2},
                                {"clicks", style, {click(0.5)}, 2},
                                {"length", style, clicks, 3}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const auto made =
            CursorAudio::reusableClickTrack(ClickSound::soft, c.style, c.clicks, plain(c.duration), 1.0 / 60, {}, lookup);
        ASSERT_TRUE(made);
        EXPECT_NE(made, first);
    }
    // Once nobody holds it, it is made anew.
    const QString url = first->url();
    first.reset();
    const auto again = CursorAudio::reusableClickTrack(ClickSound::soft, style, clicks, plain(2), 1.0 / 60, {}, lookup);
    ASSERT_TRUE(again);
    EXPECT_NE(again->url(), url);
}
