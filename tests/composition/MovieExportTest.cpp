#include "annotations/ProjectAnnotationRenderer.h"
#include "base/Cancelled.h"
#include "chapters/ChapterTrack.h"
#include "composition/ChapterTracks.h"
#include "composition/EditorError.h"
#include "composition/GifExport.h"
#include "composition/MediaServices.h"
#include "composition/MovieCaptions.h"
#include "composition/MovieExport.h"
#include "composition/NoCameraMattes.h"
#include "composition/VideoReader.h"
#include "platform/fs/FileSystemError.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MediaError.h"
#include "platform/media/VideoDecoder.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/ImageCompare.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

using namespace vido;
using namespace vido::EditorVideo;
using vido::test::psnr;
using Format = VideoExportSettings::Format;

namespace {

// The bar-code take without its sound.
QString silentTake()
{
    const QString path = test::scratchFolder() + "/silent-take.mp4";
    if (!QFile::exists(path))
        test::runFfmpeg({"-i", test::fixturePath(test::Fixture::barcode60), "-an", "-c", "copy", path});
    return path;
}

MovieExportJob request(const QString& take, const QString& destination, Format format, double from = 1,
                      double to = 2)
{
    MovieExportJob r;
    r.asset = {media::FFmpegProber().probe(take), nullptr};
    r.range = MediaTimeRange::fromSeconds(from, to);
    r.destination = destination;
    r.settings.format = format;
    r.settings.fps = 30;
    r.settings.shortEdge = 180; // GIFs would be drawn at 1080 lines
    r.sourceURL = take;
    return r;
}


class FakeCaptions final : public CaptionTrackText {
public:
    FakeCaptions(QString language, bool withCues) : language_(std::move(language)), withCues_(withCues) { }
    QList<TimedCaption> cues() const override
    {
        return withCues_ ? QList<TimedCaption>{{0.1, 0.6, "Hallo " + language_}} : QList<TimedCaption>{};
    }
    QString fileText(CaptionFile) const override { return "1\n00:00:00,100 --> 00:00:00,600\n" + language_ + "\n"; }

private:
    QString language_;
    bool withCues_;
};

// Captions of every project in four languages ("fr" without cues), whose
// files for "de" and "en" lie in `folder`; none are burned in.
class FolderCaptions final : public MovieCaptions {
public:
    explicit FolderCaptions(QString folder) : folder_(std::move(folder)) { }
    bool hasWords(const EditingProject&) const override { return true; }
    std::shared_ptr<const CaptionBurner> burner(const EditingProject&, const QString&, const CursorTiming&,
                                                QSize) const override
    {
        return nullptr;
    }
    std::shared_ptr<const CaptionTrackText> trackText(const EditingProject&, const QString& language,
                                                      const CursorTiming&, double) const override
    {
        return std::make_shared<const FakeCaptions>(language, language != "fr");
    }
    QList<std::pair<QString, QString>> fileTargets(const EditingProject&, const QString&, CaptionFile) const override
    {
        return {{"de", folder_ + "/film.de.srt"}, {"en", folder_ + "/film.en.srt"}};
    }
    QStringList languages(const EditingProject&) const override { return {"en", "fr", "de", "en"}; }
    QString sourceLanguage(const EditingProject&) const override { return {}; }
    QString languageTitle(const QString& language, const EditingProject&) const override { return language; }

private:
    QString folder_;
};

MediaServices captionServices(const QString& folder)
{
    MediaServices services;
    services.captions = std::make_shared<FolderCaptions>(folder);
    return services;
}

// One chapter, "Anfang", written by the real writer into the work folder's movie.
class OneChapter final : public ChapterTracks {
public:
    QList<ResolvedChapter> resolve(const EditingProject&, const MediaTimeRange&) const override
    {
        ChapterMarker marker;
        marker.title = "Anfang";
        return {{marker, 0}};
    }
    void writeTextTracks(const QList<ResolvedChapter>& chapters, const QList<SubtitleTrack>& subtitles,
                         const QString& path, const std::optional<QString>& language) const override
    {
        EXPECT_TRUE(path.contains("/.BRISKTALLOW-"));
        ChapterTrack::write(chapters, subtitles, path, language);
    }
};

// Mattes whose export mask cache fails as an unreadable camera would, after
// `check` saw the mask source.
class FailingMattes final : public test::NoCameraMattes {
public:
    explicit FailingMattes(std::function<void(const QString&)> check = {}) : check_(std::move(check)) { }
    std::shared_ptr<const CameraMaskCache> exportMaskCache(const MediaAsset&, const EditingProject&,
                                                           const QString& source, std::stop_token) const override
    {
        if (check_)
            check_(source);
        throw EditorError(EditorError::Kind::unsupportedExport);
    }

private:
    std::function<void(const QString&)> check_;
};

QJsonObject streamOf(const QJsonObject& probe, const QString& type)
{
    for (const QJsonValue& s : probe["streams"].toArray())
        if (s.toObject()["codec_type"].toString() == type)
            return s.toObject();
    return {};
}

} // namespace

TEST(MovieExport, EveryFormatPassesItsProbe)
{
    struct Case {
        Format format;
        bool sound;
        const char* codec;
        const char* profile;
        const char* pixels;
        const char* audio;
    };
    const QList<Case> cases{
        {Format::h264, true, "h264", "High", "yuv420p", "aac"},
        {Format::h264, false, "h264", "High", "yuv420p", nullptr},
        {Format::hevc, true, "hevc", "Main", "yuv420p", "aac"},
        {Format::proRes422, true, "prores", "Standard", "yuv422p10le", "pcm_s16le"},
        {Format::proRes422, false, "prores", "Standard", "yuv422p10le", nullptr},
    };
    const QString folder = test::freshScratchFolder("formats");
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(int(c.format)).arg(c.sound).toStdString());
        const QString destination =
            folder + QString("/film-%1-%2.%3").arg(int(c.format)).arg(c.sound).arg(VideoExportSettings::fileExtension(c.format));
        const QString take = c.sound ? test::fixturePath(test::Fixture::barcode60) : silentTake();
        exportMovie(request(take, destination, c.format), [](ExportProgress) {});
        const QJsonObject probe =
            test::probeJson(destination, {"-count_frames", "-show_streams", "-show_format"});
        const QJsonObject video = streamOf(probe, "video");
        EXPECT_EQ(video["codec_name"].toString(), c.codec);
        EXPECT_EQ(video["profile"].toString(), c.profile);
        EXPECT_EQ(video["pix_fmt"].toString(), c.pixels);
        EXPECT_EQ(video["width"].toInt(), 320);
        EXPECT_EQ(video["height"].toInt(), 180);
        EXPECT_EQ(video["nb_read_frames"].toString(), "30");
        EXPECT_EQ(video["r_frame_rate"].toString(), "30/1");
        EXPECT_NEAR(video["duration"].toString().toDouble(), 1.0, 1e-3);
        EXPECT_EQ(video["color_range"].toString(), "tv");
        EXPECT_EQ(video["color_space"].toString(), "bt709");
        EXPECT_EQ(video["color_primaries"].toString(), "bt709");
        EXPECT_EQ(video["color_transfer"].toString(), "bt709");
        if (c.format == Format::hevc) {
            EXPECT_EQ(video["codec_tag_string"].toString(), "hvc1");
        }
        const QJsonObject audio = streamOf(probe, "audio");
        if (c.audio) {
            EXPECT_EQ(audio["codec_name"].toString(), c.audio);
            EXPECT_EQ(audio["sample_rate"].toString(), "48000");
            EXPECT_EQ(audio["channels"].toInt(), 2);
            EXPECT_NEAR(audio["duration"].toString().toDouble(), video["duration"].toString().toDouble(),
                        1024.0 / 48000);
        } else {
            EXPECT_TRUE(audio.isEmpty());
        }
        // moov before mdat exactly where the file is for the network.
        QFile file(destination);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const bool moovFirst = bytes.indexOf("moov") < bytes.indexOf("mdat");
        EXPECT_EQ(moovFirst, c.format != Format::proRes422);
    }
    EXPECT_EQ(test::folderEntries(folder).filter(".BRISKTALLOW-").size(), 0);
}

TEST(MovieExport, RangePastTheEndIsCutAtTheLastFrame)
{
    const QString folder = test::freshScratchFolder("past-end");
    for (const Format format : {Format::h264, Format::gif}) {
        SCOPED_TRACE(int(format));
        const QString destination = folder + "/film." + VideoExportSettings::fileExtension(format);
        exportMovie(request(test::fixturePath(test::Fixture::barcode60), destination, format, 4.5, 6),
                    [](ExportProgress) {});
        const QJsonObject probe = test::probeJson(destination, {"-count_frames", "-show_streams", "-show_format"});
        EXPECT_EQ(streamOf(probe, "video")["nb_read_frames"].toString(), "15");
        EXPECT_NEAR(probe["format"].toObject()["duration"].toString().toDouble(), 0.5, 0.03);
    }
}

TEST(MovieExport, FramesAreTheComposedFramesAndProgressRises)
{
    const QString folder = test::freshScratchFolder("frames");
    MovieExportJob r = request(test::fixturePath(test::Fixture::barcode60), folder + "/film.mp4", Format::h264);
    r.settings.fps = 60;
    QList<ExportProgress> reports;
    exportMovie(r, [&](ExportProgress p) { reports.append(p); });

    ASSERT_EQ(reports.size(), 61);
    for (qsizetype i = 0; i < 60; ++i) {
        EXPECT_EQ(reports[i].frames, i + 1);
        EXPECT_LE(reports[i].fraction, 0.999);
        if (i > 0) {
            EXPECT_GE(reports[i].fraction, reports[i - 1].fraction);
        }
    }
    EXPECT_EQ(reports.last().fraction, 1.0);
    EXPECT_EQ(reports.last().frames, 60);

    // Output frame k shows source frame 60 + k, as the compositor draws it.
    const RenderPlan preview = makeRenderPlan(r.asset, r.project, r.range, r.settings, {.alwaysCompose = true});
    const VideoReader composed(preview);
    const auto decoder = media::openVideoDecoder(folder + "/film.mp4");
    for (int k : {0, 1, 29, 59}) {
        const media::DecodedFrame frame = decoder->frame(k / 60.0 + 0.001);
        ASSERT_TRUE(frame.image);
        EXPECT_EQ(test::barcodeOf(frame.image->view()), 60 + k) << k;
        EXPECT_GE(psnr(frame.image->view(), composed.frame(k).rgba.view()), 35) << k;
    }
}

namespace {

// Output frame k of an exported movie as ffmpeg decodes it, or a null image.
Image frameByFfmpeg(const QString& movie, int k, int fps, QSize size)
{
    const QString raw = movie + QString(".%1.rgba").arg(k);
    if (!test::runFfmpeg({"-ss", QString::number(std::max(0.0, (k - 0.25) / fps)), "-i", movie, "-frames:v", "1", "-vf",
                          "scale=in_color_matrix=bt709:in_range=tv:out_range=pc,format=rgba", "-f", "rawvideo", raw}))
        return {};
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly) || file.size() != qint64(size.width()) * size.height() * 4)
        return {};
    Image image(size.width(), size.height());
    const QByteArray bytes = file.readAll();
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(image.row(y), bytes.constData() + qsizetype(y) * size.width() * 4, size_t(size.width()) * 4);
    return image;
}

} // namespace

TEST(MovieExport, AnnotationsAppearInExportedFramesAsComposed)
{
    ProjectAnnotationRenderer::installForProcess();
    const QString folder = test::freshScratchFolder("annotations");
    MovieExportJob r = request(silentTake(), folder + "/film.mp4", Format::h264, 1, 4);
    auto annotation = [](Annotation::Kind kind, QList<AnnotationPoint> points, double start, double duration) {
        Annotation a;
        a.id = Uuid::create();
        a.kind = kind;
        a.points = std::move(points);
        a.start = start;
        a.duration = duration;
        a.style.rgb = 0xFFD569;
        return a;
    };
    Annotation box = annotation(Annotation::Kind::rectangle, {{0.1, 0.1}, {0.5, 0.6}}, 0, 5);
    Annotation callout = annotation(Annotation::Kind::callout, {{0.55, 0.15}, {0.95, 0.45}}, 0, 5);
    callout.text = QStringLiteral("Übersicht");
    callout.anchor = Annotation::Anchor::screen;
    Annotation arrow = annotation(Annotation::Kind::arrow, {{0.2, 0.9}, {0.8, 0.7}}, 2.5, 1);
    arrow.style.entrance = Annotation::Animation::draw;
    r.project.annotations = QList<Annotation>{box, callout, arrow};
    exportMovie(r, [](ExportProgress) {});

    const VideoReader composed(makeRenderPlan(r.asset, r.project, r.range, r.settings, {.alwaysCompose = true}));
    EditingProject plain = r.project;
    plain.annotations.reset();
    const VideoReader without(makeRenderPlan(r.asset, plain, r.range, r.settings, {.alwaysCompose = true}));
    const QSize size(320, 180);
    // Annotation times are output times: the box and callout faded in, the
    // arrow before, while and after it draws in; the last frame.
    for (int k : {15, 60, 76, 80, 89}) {
        SCOPED_TRACE(k);
        const Image exported = frameByFfmpeg(folder + "/film.mp4", k, 30, size);
        ASSERT_FALSE(exported.isNull());
        EXPECT_GE(psnr(exported.view(), composed.frame(k).rgba.view()), 35);
        // The annotations are really there: the frame without them is far off.
        EXPECT_LT(psnr(exported.view(), without.frame(k).rgba.view()), 25);
    }
}

TEST(MovieExport, ClickSoundsAtTheirOutputTimes)
{
    const QString folder = test::freshScratchFolder("clicks");
    MovieExportJob r = request(silentTake(), folder + "/film.mp4", Format::h264);
    PointerStyle style;
    style.clickSound = PointerStyle::ClickSound::mechanical;
    style.clickVolume = 6;
    r.project.pointerStyle = style;
    r.project.clicks = {{1.25, 0.5, 0.5, std::nullopt}, {1.75, 0.5, 0.5, std::nullopt}};
    exportMovie(r, [](ExportProgress) {});

    const auto decoder = media::openAudioDecoder(folder + "/film.mp4");
    const std::vector<float> sound = decoder->read(0, 48000);
    for (const double at : {0.25, 0.75}) {
        int64_t onset = -1;
        for (int64_t i = int64_t(at * 48000) - 4800; i < int64_t(at * 48000) + 4800 && onset < 0; ++i)
            if (std::abs(sound[size_t(2 * i)]) > 0.02)
                onset = i;
        EXPECT_NEAR(double(onset) / 48000, at, 0.002) << at;
    }
}

TEST(MovieExport, CaptionFilesAreDeliveredInOrderAndTextTracksFollowTheTrailer)
{
    const QString folder = test::freshScratchFolder("captions");
    MovieExportJob r = request(silentTake(), folder + "/film.mp4", Format::h264);
    r.services = captionServices(folder);
    r.services.chapters = std::make_shared<OneChapter>();
    r.settings.captionFile = CaptionFile::srt;
    r.settings.embedCaptionTracks = true;
    r.project.chapters = ChapterDocument();
    QList<ExportProgress> reports;
    exportMovie(r, [&](ExportProgress p) { reports.append(p); });

    EXPECT_EQ(test::folderEntries(folder), QStringList({"film.de.srt", "film.en.srt", "film.mp4"}));
    QFile en(folder + "/film.en.srt");
    ASSERT_TRUE(en.open(QIODevice::ReadOnly));
    EXPECT_TRUE(en.readAll().endsWith("en\n"));
    EXPECT_EQ(reports.last().fraction, 1.0);
    EXPECT_EQ(std::count_if(reports.cbegin(), reports.cend(), [](const ExportProgress& p) { return p.fraction == 1.0; }), 1);

    // "fr" has no cues: subtitles for "de" and "en" only, and the chapter track.
    const QJsonObject probe = test::probeJson(folder + "/film.mp4", {"-show_streams", "-show_chapters"});
    QStringList languages;
    int chapterTracks = 0;
    for (const QJsonValue& value : probe["streams"].toArray()) {
        const QJsonObject stream = value.toObject();
        if (stream["codec_type"].toString() == "subtitle")
            languages.append(stream["tags"].toObject()["language"].toString());
        if (stream["codec_name"].toString() == "bin_data")
            ++chapterTracks;
    }
    EXPECT_EQ(languages, QStringList({"deu", "eng"}));
    EXPECT_EQ(chapterTracks, 1);
    EXPECT_EQ(probe["chapters"].toArray().size(), 1);
}

TEST(MovieExport, CoroutineRunsTheJobOffTheCallersThread)
{
    const QString folder = test::freshScratchFolder("coroutine");
    std::atomic<bool> elsewhere = false;
    const QThread* caller = QThread::currentThread();
    const bool limited = QCoro::waitFor(exportMovieTask(request(silentTake(), folder + "/film.mp4", Format::h264),
                                                        [&](ExportProgress) { elsewhere = QThread::currentThread() != caller; }));
    EXPECT_FALSE(limited);
    EXPECT_TRUE(elsewhere);
    EXPECT_EQ(test::folderEntries(folder), QStringList({"film.mp4"}));
}

TEST(MovieExport, FailingWritePrintsTheTimingSummary)
{
    if (qEnvironmentVariable("BRISKTALLOW_RENDER_TIMING") == "1") {
        // The child: a write that fails after some frames.
        MovieWriter::Options options;
        options.frameSource = [](int64_t k, const std::function<ComposedFrame(int64_t)>& real) {
            if (k == 3)
                throw EditorError(EditorError::Kind::noVideo);
            return real(k);
        };
        const QString folder = test::freshScratchFolder("timing");
        EXPECT_THROW(exportMovie(request(silentTake(), folder + "/film.mp4", Format::h264), [](ExportProgress) {}, {},
                                 FileSystem::real(), options),
                     EditorError);
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("BRISKTALLOW_RENDER_TIMING", "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MovieExport.FailingWritePrintsTheTimingSummary"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_TRUE(output.contains("timing reader n=")) << output.toStdString();
    EXPECT_TRUE(output.contains("timing encode n=")) << output.toStdString();
}

namespace {

struct FailureCase {
    const char* name;
    std::function<void(const QString& fresh, const QString& existing)> run;
    std::function<void(const std::exception&)> check;
};

std::function<void(const std::exception&)> kind(EditorError::Kind expected)
{
    return [expected](const std::exception& e) {
        const auto* error = dynamic_cast<const EditorError*>(&e);
        ASSERT_TRUE(error) << e.what();
        EXPECT_EQ(error->kind(), expected);
    };
}

// The failing call's errno, naming the file the user chose, never the work folder.
std::function<void(const std::exception&)> errnoOf(int expected, QString named)
{
    return [expected, named](const std::exception& e) {
        const auto* error = dynamic_cast<const FileSystemError*>(&e);
        ASSERT_TRUE(error) << e.what();
        EXPECT_EQ(error->code(), expected);
        EXPECT_TRUE(error->path().endsWith(named)) << e.what();
        EXPECT_FALSE(error->message().contains(".BRISKTALLOW")) << e.what();
    };
}

// Every case fails and leaves the folder as it was: the existing movie
// untouched, no work folder, nothing new.
void expectNothingLeft(const QString& name, const QList<FailureCase>& cases)
{
    const QString folder = test::freshScratchFolder(name);
    const QString existing = folder + "/film.mp4";
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alt");
    }
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run(folder + "/neu.mp4", existing);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            c.check(e);
        }
        EXPECT_EQ(test::folderEntries(folder), QStringList({"film.mp4"}));
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "alt");
    }
}

QString take()
{
    return test::fixturePath(test::Fixture::barcode60);
}

// Cancels once progress reaches `at` (1.0: the file is complete, not yet published).
std::function<void(const QString&, const QString&)> cancelAt(double at, Format format)
{
    return [at, format](const QString& fresh, const QString&) {
        std::stop_source stop;
        exportMovie(request(take(), fresh, format), [&](ExportProgress p) {
            if (p.fraction >= at)
                stop.request_stop();
        }, stop.get_token());
    };
}

} // namespace

TEST(MovieExport, FailuresLeaveNothing)
{
    auto stall = [](const std::exception& e) {
        const auto* error = dynamic_cast<const MovieWriter::PipelineError*>(&e);
        ASSERT_TRUE(error) << e.what();
        // The message names the limit the writer waited for.
        EXPECT_EQ(error->message(),
                  "Die Video-Pipeline hat " + QLocale().toString(0.2) + " Sekunden lang keine Frames geliefert.");
    };
    const QList<FailureCase> cases{
        {"work folder",
         [](const QString& fresh, const QString&) {
             exportMovie(request(take(), QFileInfo(fresh).path() + "/fehlt/film.mp4", Format::h264),
                         [](ExportProgress) {});
         },
         errnoOf(ENOENT, "/fehlt/film.mp4")},
        {"read-only folder",
         [](const QString& fresh, const QString&) {
             test::FaultyFileSystem fs;
             fs.failEvery("mkdir", EROFS);
             exportMovie(request(take(), fresh, Format::h264), [](ExportProgress) {}, {}, fs);
         },
         errnoOf(EROFS, "/neu.mp4")},
        {"existing destination",
         [](const QString& fresh, const QString& existing) {
             MovieExportJob r = request(take(), existing, Format::h264);
             r.services = captionServices(QFileInfo(fresh).path());
             r.settings.captionFile = CaptionFile::srt;
             exportMovie(r, [](ExportProgress) {});
         },
         errnoOf(EEXIST, "/film.mp4")},
        {"empty range",
         [](const QString& fresh, const QString&) {
             exportMovie(request(take(), fresh, Format::h264, 1, 1), [](ExportProgress) {});
         },
         kind(EditorError::Kind::emptyExport)},
        {"range past the movie's end",
         [](const QString& fresh, const QString&) {
             exportMovie(request(take(), fresh, Format::h264, 6, 7), [](ExportProgress) {});
         },
         kind(EditorError::Kind::noVideo)},
        {"mask cache, picture in picture",
         [](const QString& fresh, const QString&) {
             MovieExportJob r = request(take(), fresh, Format::h264);
             r.services.cameraMattes = std::make_shared<FailingMattes>();
             r.project.camera = CameraPlacement{.layout = CameraLayout::pictureInPicture};
             exportMovie(r, [](ExportProgress) {});
         },
         kind(EditorError::Kind::unsupportedExport)},
        {"caption write",
         [](const QString& fresh, const QString&) {
             test::FaultyFileSystem fs;
             fs.failEvery("open", ENOSPC);
             MovieExportJob r = request(take(), fresh, Format::h264);
             r.services = captionServices(QFileInfo(fresh).path());
             r.settings.captionFile = CaptionFile::srt;
             exportMovie(r, [](ExportProgress) {}, {}, fs);
         },
         errnoOf(ENOSPC, "/film.de.srt")},
        {"stall",
         [](const QString& fresh, const QString&) {
             MovieWriter::Options options;
             options.stallLimit = std::chrono::milliseconds(200);
             options.frameSource = [](int64_t k, const std::function<ComposedFrame(int64_t)>& real) {
                 if (k == 5)
                     std::this_thread::sleep_for(std::chrono::milliseconds(700)); // a source that stops
                 return real(k);
             };
             exportMovie(request(take(), fresh, Format::h264), [](ExportProgress) {}, {}, FileSystem::real(),
                         options);
         },
         stall},
        {"writer",
         [](const QString& fresh, const QString&) {
             MovieWriter::Options options;
             options.frameSource = [](int64_t k, const std::function<ComposedFrame(int64_t)>& real) {
                 if (k == 3)
                     throw EditorError(EditorError::Kind::noVideo);
                 return real(k);
             };
             exportMovie(request(take(), fresh, Format::proRes422), [](ExportProgress) {}, {}, FileSystem::real(),
                         options);
         },
         kind(EditorError::Kind::noVideo)},
    };
    expectNothingLeft("failures", cases);
}

TEST(MovieExport, AFullDiskNamesTheChosenFile)
{
    const QString folder = test::freshScratchFolder("full");
    const MovieExportJob r = request(take(), folder + "/film.mov", Format::proRes422, 0, 5);
    // A file size limit fails the writes as a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        exportMovie(r, [](ExportProgress) {});
        ADD_FAILURE() << "no failure";
    } catch (const media::WriteError& e) {
        EXPECT_EQ(e.path(), r.destination);
        EXPECT_TRUE(e.message().contains("„film.mov“")) << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(test::folderEntries(folder).isEmpty());
}

TEST(MovieExport, CancelsLeaveNothing)
{
    auto cancelled = [](const std::exception& e) { EXPECT_TRUE(dynamic_cast<const Cancelled*>(&e)) << e.what(); };
    const QList<FailureCase> cases{
        {"before start",
         [](const QString& fresh, const QString&) {
             std::stop_source stop;
             stop.request_stop();
             exportMovie(request(take(), fresh, Format::h264), [](ExportProgress) {}, stop.get_token());
         },
         cancelled},
        {"while writing", cancelAt(0.3, Format::h264), cancelled},
        {"before publication", cancelAt(1.0, Format::h264), cancelled},
        {"while writing a GIF's movie", cancelAt(0.5, Format::gif), cancelled},
        {"while converting to GIF", cancelAt(0.9, Format::gif), cancelled},
    };
    expectNothingLeft("cancels", cases);
}

TEST(MovieExport, CutoutCameraGoesOnWithoutMaskCache)
{
    const QString folder = test::freshScratchFolder("cutout");
    MovieExportJob r = request(silentTake(), folder + "/film.mp4", Format::h264);
    r.services.cameraMattes =
        std::make_shared<FailingMattes>([](const QString& source) { EXPECT_TRUE(source.endsWith("/source.mp4")); });
    r.sourceURL.reset();
    r.project.camera = CameraPlacement{.layout = CameraLayout::cutout};
    exportMovie(r, [](ExportProgress) {});
    EXPECT_EQ(test::folderEntries(folder), QStringList({"film.mp4"}));
}

TEST(MovieExport, PublishesByLinkWhereTheFileSystemRefusesNoReplace)
{
    const QString folder = test::freshScratchFolder("link");
    test::FaultyFileSystem fs;
    fs.failEvery("renameNoReplace", EINVAL);
    exportMovie(request(silentTake(), folder + "/film.mp4", Format::h264), [](ExportProgress) {}, {}, fs);
    EXPECT_EQ(test::folderEntries(folder), QStringList({"film.mp4"}));
    EXPECT_EQ(fs.log().filter(QRegularExpression("^link .*/movie\\.mp4 -> .*/film\\.mp4$")).size(), 1);
    EXPECT_EQ(fs.log().filter(QRegularExpression("^unlink .*/movie\\.mp4$")).size(), 1);

    // Replacing renames plainly over the old file.
    MovieExportJob again = request(silentTake(), folder + "/film.mp4", Format::h264);
    again.replaceExisting = true;
    fs.clearLog();
    exportMovie(again, [](ExportProgress) {}, {}, fs);
    EXPECT_EQ(test::folderEntries(folder), QStringList({"film.mp4"}));
    EXPECT_EQ(fs.log().filter(QRegularExpression("^rename .*/movie\\.mp4")).size(), 1);
}
