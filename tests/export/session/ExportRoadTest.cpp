#include "editor/session/SessionFixture.h"

#include "audio/engine/mix/EngineInstalled.h"
#include "platform/media/AudioDecoder.h"
#include "support/media/ToneAnalysis.h"

#include "export/MovieExportJobs.h"
#include "export/session/ExportPart.h"
#include "export/session/ExportSessionServices.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace vido::test {
namespace {

QJsonObject videoStream(const QString& path)
{
    for (const QJsonValue& stream : probeJson(path, {"-show_streams"})["streams"].toArray()) {
        if (stream["codec_type"].toString() == "video")
            return stream.toObject();
    }
    return {};
}

bool hasAudio(const QString& path)
{
    for (const QJsonValue& stream : probeJson(path, {"-show_streams"})["streams"].toArray()) {
        if (stream["codec_type"].toString() == "audio")
            return true;
    }
    return false;
}

// The level of `frequency` in the left channel of a 48 kHz stereo file over
// [from, from + seconds), in dB; a window of whole periods of both tones keeps
// them out of other bands.
double levelDB(const QString& path, double from, double seconds, double frequency)
{
    constexpr int rate = 48000;
    const auto count = size_t(seconds * rate);
    const std::vector<float> sound = media::openAudioDecoder(path)->read(int64_t(from * rate), int64_t(count));
    if (sound.size() < count * 2)
        return -200;
    const double amplitude = 2 * std::sqrt(tonePower(sound.data(), count, 2, frequency, rate)) / double(count);
    return 20 * std::log10(std::max(amplitude, 1e-10));
}

double toneDB(const QString& path, double frequency)
{
    return levelDB(path, 1, 2, frequency);
}

// The click sound's high band, far above both tones, over 50 ms from `at`.
double clickDB(const QString& path, double at)
{
    return levelDB(path, at, 0.05, 5000);
}

} // namespace

// A track's gain is heard in the movie and in every audio file; a single
// track holds its own tone alone, and the click sounds go only into the mix.
TEST(ExportRoad, AnAudioEditIsHeardInEveryOutput)
{
    const EngineInstalled engine;

    QTemporaryDir dir;
    const QString package = dir.filePath("Demo.btlive");
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=4", "-f", "lavfi", "-i",
                           "sine=frequency=1000:sample_rate=48000:duration=4,volume=2", "-f", "lavfi", "-i",
                           "sine=frequency=440:sample_rate=48000:duration=4,volume=2", "-map", "0", "-map", "1",
                           "-map", "2", "-c:v", "libx264", "-c:a", "aac", "-b:a", "256k", "-shortest", movie}));
    EditingProject project;
    AudioTrackEdits quieter;
    quieter.gain = 0.1;
    project.audioEdits = AudioEdits({{AudioEdits::recordingTrackKey(0), quieter}});
    project.pointerStyle = PointerStyle();
    project.pointerStyle->clickSound = PointerStyle::ClickSound::tap;
    project.clicks = {{3.5, 0.5, 0.5, std::nullopt}};

    ExportQueue queue(1, MovieExportJobs::make(engine.services));
    const auto source =
        MovieExportJobs::source(engine.services, movie, project, std::make_shared<media::FFmpegProber>());
    const MediaTimeRange range = MediaTimeRange::fromSeconds(0, 4);
    auto request = [&](const QString& name, std::optional<AudioFileExport> audio) {
        ExportRequest r{{project, range, {}, dir.filePath(name)}, source, audio};
        r.settings.format = VideoExportSettings::Format::h264;
        r.settings.fps = 30;
        return r;
    };
    auto audio = [](AudioFileExport::Format format, std::optional<QString> stem) {
        AudioFileExport a;
        a.format = format;
        a.stem = stem;
        a.normalize = false;
        a.title = "Demo";
        return a;
    };
    const QStringList files = queue.enqueue(
        {request("Demo.mp4", std::nullopt), request("Demo.wav", audio(AudioFileExport::Format::wav24, std::nullopt)),
         request("Demo.m4a", audio(AudioFileExport::Format::aac, std::nullopt)),
         request("Demo_0.wav", audio(AudioFileExport::Format::wav16, AudioEdits::recordingTrackKey(0))),
         request("Demo_1.wav", audio(AudioFileExport::Format::wav16, AudioEdits::recordingTrackKey(1)))});
    for (int i = 0; i < 12 && queue.activeCount() > 0; ++i)
        spinUntil([&] { return queue.activeCount() == 0; });
    ASSERT_EQ(queue.activeCount(), 0);
    for (const ExportQueue::Entry& entry : queue.entries())
        ASSERT_EQ(entry.state, ExportQueue::State::completed) << entry.message.toStdString();

    for (const QString& mix : files.mid(0, 3)) {
        SCOPED_TRACE(mix.toStdString());
        EXPECT_NEAR(toneDB(mix, 1000) - toneDB(mix, 440), -20, 0.5);
        EXPECT_GT(clickDB(mix, 3.49), clickDB(mix, 2.49) + 20);
    }
    EXPECT_LT(toneDB(files[3], 440), toneDB(files[3], 1000) - 40);
    EXPECT_LT(toneDB(files[4], 1000), toneDB(files[4], 440) - 40);
    EXPECT_NEAR(toneDB(files[4], 440) - toneDB(files[3], 1000), 20, 0.5);
    for (const QString& stem : files.mid(3))
        EXPECT_LT(clickDB(stem, 3.49), clickDB(stem, 2.49) + 6) << stem.toStdString();
}

// A project whose only sound change is an imported music file: the queued
// movie holds the music at its volume, ducked where the recording speaks.
TEST(ExportRoad, ImportedMusicIsInTheMovie)
{
    const EngineInstalled engine;

    QTemporaryDir dir;
    const QString package = dir.filePath("Demo.btlive");
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=4", "-f", "lavfi", "-i",
                           "sine=frequency=1000:sample_rate=48000:duration=4,volume=2,pan=stereo|c0=c0|c1=c0", "-c:v",
                           "libx264", "-c:a", "aac", "-b:a", "256k", "-shortest", movie}));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=6,volume=2,pan=stereo|c0=c0|c1=c0",
                           "-c:a", "aac", "-b:a", "256k", package + "/music-a.m4a"}));
    EditingProject project;
    BackgroundMusic music;
    music.filename = "music-a.m4a";
    music.volume = 0.8f;
    music.ducking = true;
    music.speech = {{2, 3.5}};
    project.music = music;

    ExportQueue queue(1, MovieExportJobs::make(engine.services));
    const auto source =
        MovieExportJobs::source(engine.services, movie, project, std::make_shared<media::FFmpegProber>());
    ExportRequest request{
        {project, MediaTimeRange::fromSeconds(0, 4), {}, dir.filePath("Demo.mp4")}, source, std::nullopt};
    request.settings.format = VideoExportSettings::Format::h264;
    request.settings.fps = 30;
    const QStringList files = queue.enqueue({request});
    for (int i = 0; i < 12 && queue.activeCount() > 0; ++i)
        spinUntil([&] { return queue.activeCount() == 0; });
    ASSERT_EQ(queue.activeCount(), 0);
    ASSERT_EQ(queue.entries().size(), 1);
    ASSERT_EQ(queue.entries()[0].state, ExportQueue::State::completed) << queue.entries()[0].message.toStdString();

    // The music file's tone is 0.25; the ducked level is as the preview plays it.
    const double full = 20 * std::log10(0.8 * 0.25);
    EXPECT_NEAR(levelDB(files[0], 0.5, 1, 660), full, 0.6);
    EXPECT_NEAR(levelDB(files[0], 2.5, 0.5, 660), full + 20 * std::log10(0.23), 0.6);
    EXPECT_NEAR(levelDB(files[0], 0.5, 1, 1000), 20 * std::log10(0.25), 0.6);
}

// From the editor's export request through the queue to files on disk.
TEST(ExportRoad, AnExportActionWritesEveryOutputUnderFreeNames)
{
    QTemporaryDir dir;
    const QString package = dir.filePath("Demo.btlive");
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::barcode60), movie));
    EditingProject project;
    project.inPoint = 1;
    project.outPoint = 2;
    ProjectMetadata::save(project, movie);
    const QString folder = dir.filePath("Exporte");
    ASSERT_TRUE(QDir().mkpath(folder));

    ExportQueue queue(1, MovieExportJobs::make({}));
    SettingsStore settings(dir.filePath("settings.json"));
    EditorSessionServices services;
    services.settings = &settings;
    services.folderPanel = [&](QString, QString) -> QCoro::Task<std::optional<QString>> {
        const std::optional<QString> chosen = folder;
        co_return chosen;
    };
    ExportSessionServices::install(services, queue);
    SessionRig rig(services);
    ExportSessionServices::installPart(*rig, queue, std::make_shared<media::FFmpegProber>());
    EditorSession& session = *rig;
    ExportPart& exports = SessionFacet(session).part<ExportPart>();
    QCoro::waitFor(session.open(package));
    exports.modifyExportSettings([](VideoExportSettings& s) { s.fps = 30; });
    exports.setGifAspect(ExportAspect::square);
    exports.setGifShortEdge(120);
    QList<ExportVariant> variants;
    variants.append({ExportAspect::wide, true, VideoExportSettings::Format::h264, 180});
    variants.append({ExportAspect::vertical, true, VideoExportSettings::Format::h264, 180});

    ASSERT_TRUE(QCoro::waitFor(exports.enqueueExports(variants, true)));
    EXPECT_EQ(session.status(), "3 Exporte eingereiht.");
    EXPECT_TRUE(session.services().exportsActive());
    ASSERT_TRUE(spinUntil([&] { return queue.activeCount() == 0; }));
    for (const ExportQueue::Entry& entry : queue.entries())
        EXPECT_EQ(entry.state, ExportQueue::State::completed) << entry.message.toStdString();
    ASSERT_EQ(queue.results().size(), 3);
    EXPECT_EQ(queue.results()[0].source, movie);

    struct Output {
        const char* name;
        const char* codec;
        int width;
        int height;
        bool audio;
    };
    for (const Output& o : {Output{"Demo_16x9.mp4", "h264", 320, 180, true},
                            Output{"Demo_9x16.mp4", "h264", 180, 320, true}, Output{"Demo_1x1.gif", "gif", 120, 120, false}}) {
        const QString path = folder + "/" + o.name;
        const QJsonObject stream = videoStream(path);
        EXPECT_EQ(stream["codec_name"].toString(), o.codec) << o.name;
        EXPECT_EQ(stream["width"].toInt(), o.width) << o.name;
        EXPECT_EQ(stream["height"].toInt(), o.height) << o.name;
        EXPECT_EQ(hasAudio(path), o.audio) << o.name;
    }

    // The same action again takes the next free names.
    QList<ExportVariant> wide{variants[0]};
    ASSERT_TRUE(QCoro::waitFor(exports.enqueueExports(wide, false)));
    ASSERT_TRUE(spinUntil([&] { return queue.activeCount() == 0; }));
    EXPECT_EQ(queue.entries().last().state, ExportQueue::State::completed);
    EXPECT_TRUE(QFile::exists(folder + "/Demo_16x9 (2).mp4"));
}

} // namespace vido::test
