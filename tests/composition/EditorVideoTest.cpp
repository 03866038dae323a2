#include "composition/EditorError.h"
#include "composition/EditorVideo.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace vido;
using namespace vido::EditorVideo;
using media::TrackKind;

namespace {

MediaTime at(double seconds)
{
    return MediaTime::fromSeconds(seconds);
}

// A probed movie that is never opened: plans are built from the probe alone.
MediaAsset movie(double rate, QSize size = {320, 180}, double duration = 10)
{
    media::TrackInfo video;
    video.kind = TrackKind::video;
    video.size = size;
    video.duration = duration;
    video.nominalFrameRate = rate;
    media::MediaInfo info;
    info.path = "/nirgends/take.mp4";
    info.duration = duration;
    info.tracks = {video};
    return {info, nullptr};
}

QString takeFolder(const QString& name)
{
    const QString folder = test::scratchFolder() + "/" + name;
    QDir().mkpath(folder);
    QFile::copy(test::fixturePath(test::Fixture::barcode60), folder + "/recording.mp4");
    return folder;
}

} // namespace

namespace {

// The members under test over the required ones of a plain bubble and framing.
CameraPlacement placement(const QByteArray& members)
{
    return json::Document::parse(R"({"size":0.15,"anchor":"bottomRight","shape":"circle","border":false,)" + members.mid(1))
        .root()
        .as<CameraPlacement>();
}

VideoFraming framing(const QByteArray& members)
{
    return json::Document::parse(R"({"backdrop":"black","padding":0,"corners":0,"shadow":0,)" + members.mid(1))
        .root()
        .as<VideoFraming>();
}

} // namespace

TEST(EditorVideo, SourceTimeOfOutputTime)
{
    const QList<Segment> segments{{at(0), MediaTimeRange::fromSeconds(10, 11), 1},
                                  {at(1), MediaTimeRange::fromSeconds(20, 30), 2}};
    const QList<std::tuple<double, QList<Segment>, double>> cases{
        {1.5, segments, 21}, {0.25, segments, 10.25}, {-1, segments, -1}, {7, {}, 7}, {100, segments, 218}};
    for (const auto& [output, list, source] : cases)
        EXPECT_NEAR(sourceTime(at(output), list).seconds(), source, 1e-9) << output;
}

TEST(EditorVideo, SourceCompositionPlacesCameraParts)
{
    struct Case {
        const char* name;
        QByteArray camera; // empty: no placement
        QStringList files; // camera fixtures copied beside the recording
        // Expected camera edits: output start, length, source start; none: the plain recording.
        QList<std::tuple<double, double, double>> edits;
    };
    const QList<Case> cases{
        {"no camera", {}, {"camera.mov"}, {}},
        {"no parts list: camera.mov from 0 with the offset", R"({"visible":true,"offset":1})", {"camera.mov"}, {{1, 4, 0}}},
        {"empty parts list", R"({"visible":true,"offset":0,"parts":[]})", {"camera.mov"}, {}},
        {"negative offset skips into the file",
         R"({"visible":true,"offset":0,"parts":[{"filename":"a.mov","at":0.5,"offset":-2,"duration":10}]})",
         {"a.mov"},
         {{0.5, 3, 2}}},
        {"positive offset starts later",
         R"({"visible":true,"offset":0,"parts":[{"filename":"a.mov","at":0.5,"offset":2,"duration":4}]})",
         {"a.mov"},
         {{2.5, 2, 0}}},
        {"bad names are skipped",
         R"({"visible":true,"offset":0,"parts":[{"filename":"x/a.mov","at":0,"offset":0,"duration":1},
            {"filename":"A.MOV","at":1,"offset":0,"duration":1},{"filename":"a.mp4","at":2,"offset":0,"duration":1}]})",
         {"a.mov", "A.MOV", "a.mp4"},
         {}},
        {"shortened at the recording's end, sorted, later ones skipped",
         R"({"visible":true,"offset":0,"parts":[{"filename":"b.mov","at":5,"offset":0,"duration":1},
            {"filename":"a.mov","at":3,"offset":0,"duration":4}]})",
         {"a.mov", "b.mov"},
         {{3, 2, 0}}},
        {"unreadable camera files", R"({"visible":true,"offset":0,"parts":[{"filename":"bad.mov","at":0,"offset":0,"duration":2}]})",
         {"bad.mov"},
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString folder = takeFolder(QStringLiteral("take%1").arg(n++));
        for (const QString& file : c.files)
            QFile::copy(test::fixturePath(file == "bad.mov" ? test::Fixture::notAMovie : test::Fixture::camera),
                        folder + "/" + file);
        EditingProject project;
        if (!c.camera.isEmpty())
            project.camera = placement(c.camera);
        const MediaAsset asset = makeSourceComposition(folder + "/recording.mp4", project, media::FFmpegProber());
        ASSERT_EQ(asset.isComposition(), !c.edits.isEmpty()) << c.name;
        if (!asset.isComposition())
            continue;
        const auto videos = asset.composition->tracks(TrackKind::video);
        ASSERT_EQ(videos.size(), 2) << c.name;
        EXPECT_EQ(asset.composition->tracks(TrackKind::audio).size(), 1) << c.name;
        EXPECT_EQ(videos[0]->edits.first().file, folder + "/recording.mp4") << c.name;
        ASSERT_EQ(videos[1]->edits.size(), c.edits.size()) << c.name;
        for (qsizetype i = 0; i < c.edits.size(); ++i) {
            const auto& [start, length, from] = c.edits[i];
            const CompositionEdit& edit = videos[1]->edits[i];
            EXPECT_NEAR(edit.outputStart.seconds(), start, 1e-3) << c.name;
            EXPECT_NEAR(edit.outputDuration.seconds(), length, 1e-3) << c.name;
            EXPECT_NEAR(edit.source.start.seconds(), from, 1e-3) << c.name;
        }
    }
}

// A pipe would wait for a writer for good and a device read without end:
// the take opens without its camera, and the caller learns why.
TEST(EditorVideo, ACameraFileThatIsNoFileIsLeftOutAndSaidWhy)
{
    const QList<std::pair<const char*, std::function<bool(const QString&)>>> cases{
        {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString& path) { return QFile::link("/dev/zero", path); }},
    };
    int n = 0;
    for (const auto& [name, make] : cases) {
        const QString folder = takeFolder(QStringLiteral("camera-device%1").arg(n++));
        QFile::remove(folder + "/camera.mov");
        ASSERT_TRUE(make(folder + "/camera.mov")) << name;
        EditingProject project;
        project.camera = placement(R"({"visible":true,"offset":0})");
        std::optional<QString> unread;
        const MediaAsset asset =
            makeSourceComposition(folder + "/recording.mp4", project, media::FFmpegProber(), {}, &unread);
        EXPECT_FALSE(asset.isComposition()) << name;
        ASSERT_TRUE(unread) << name;
        EXPECT_TRUE(unread->startsWith(QStringLiteral("Die Mediendatei „camera.mov“ konnte nicht gelesen werden: ")))
            << unread->toStdString();
    }
    // A readable camera reports nothing.
    const QString folder = takeFolder(QStringLiteral("camera-readable"));
    QFile::copy(test::fixturePath(test::Fixture::camera), folder + "/camera.mov");
    EditingProject project;
    project.camera = placement(R"({"visible":true,"offset":0})");
    std::optional<QString> unread;
    EXPECT_TRUE(makeSourceComposition(folder + "/recording.mp4", project, media::FFmpegProber(), {}, &unread)
                    .isComposition());
    EXPECT_FALSE(unread);
}

TEST(EditorVideo, RenderPlans)
{
    using Format = VideoExportSettings::Format;
    struct Case {
        const char* name;
        double rate = 60;
        QList<SpeedSection> speed = {};
        bool effects = false;
        bool alwaysCompose = false;
        bool forWriter = false;
        Format format = Format::h264;
        std::optional<int> fps = {};
        std::optional<int> shortEdge = {};
        QByteArray framing = {};
        // Expected
        bool direct = false;
        QList<std::pair<double, double>> segments = {}; // at, rate
        double length = 10;
        MediaTime frameDuration = MediaTime(1, 60);
        CompositorKind compositor = CompositorKind::rgbaPreview;
        QSize renderSize = {320, 180};
    };
    const QList<Case> cases{
        {.name = "untouched range reads the source", .direct = true},
        {.name = "always composed", .alwaysCompose = true, .segments = {{0, 1}}},
        {.name = "drawn effects compose", .effects = true, .segments = {{0, 1}}},
        {.name = "a 2x span lasts half",
         .speed = {{2, 6, 2, {}}},
         .segments = {{0, 1}, {2, 2}, {4, 1}},
         .length = 8},
        {.name = "GIF without fps", .alwaysCompose = true, .forWriter = true, .format = Format::gif,
         .segments = {{0, 1}}, .frameDuration = MediaTime(1, 30), .compositor = CompositorKind::yuvExport,
         .renderSize = {1920, 1080}},
        {.name = "59.94 fps recording", .rate = 59.94, .direct = true},
        {.name = "15 fps recording", .rate = 15, .direct = true, .frameDuration = MediaTime(1, 24)},
        {.name = "set rate", .fps = 30, .direct = true, .frameDuration = MediaTime(1, 30)},
        {.name = "rate below 1 counts as unset", .fps = 0, .direct = true},
        {.name = "ProRes through the writer stays RGBA", .forWriter = true, .format = Format::proRes422,
         .direct = true},
        {.name = "H.264 through the writer is YUV", .forWriter = true, .direct = true,
         .compositor = CompositorKind::yuvExport},
        {.name = "vertical at 1080", .shortEdge = 1080, .framing = R"({"aspect":"vertical"})", .direct = true,
         .renderSize = {1080, 1920}},
    };
    for (const Case& c : cases) {
        EditingProject project;
        if (!c.speed.isEmpty())
            project.speed = c.speed;
        if (c.effects)
            project.keyboardStyle = KeyboardStyle();
        if (!c.framing.isEmpty())
            project.framing = framing(c.framing);
        VideoExportSettings settings;
        settings.format = c.format;
        settings.fps = c.fps;
        settings.shortEdge = c.shortEdge;
        const RenderPlan plan = makeRenderPlan(movie(c.rate), project, MediaTimeRange::fromSeconds(0, 10), settings,
                                               {.forWriter = c.forWriter, .alwaysCompose = c.alwaysCompose});
        EXPECT_EQ(!plan.asset.isComposition(), c.direct) << c.name;
        ASSERT_EQ(plan.segments.size(), c.segments.size()) << c.name;
        for (qsizetype i = 0; i < c.segments.size(); ++i) {
            EXPECT_NEAR(plan.segments[i].at.seconds(), c.segments[i].first, 1e-6) << c.name;
            EXPECT_EQ(plan.segments[i].rate, c.segments[i].second) << c.name;
        }
        EXPECT_NEAR(plan.range.duration.seconds(), c.length, 1e-6) << c.name;
        ASSERT_TRUE(plan.composition) << c.name;
        EXPECT_EQ(plan.composition->frameDuration, c.frameDuration) << c.name;
        EXPECT_EQ(plan.composition->compositor, c.compositor) << c.name;
        EXPECT_EQ(plan.composition->renderSize, c.renderSize) << c.name;
        const auto& instruction = *plan.composition->instructions.first();
        EXPECT_EQ(instruction.exportOnly, c.forWriter) << c.name;
        EXPECT_EQ(instruction.outputTiming.has_value(), c.effects) << c.name;
        EXPECT_EQ(instruction.requiredSourceTrackIDs(), QList<int>{1}) << c.name;
    }
}

TEST(EditorVideo, PlanFailures)
{
    EditingProject project;
    CutRange everything;
    everything.start = 0;
    everything.end = 10;
    project.cuts = QList<CutRange>{everything};
    try {
        makeRenderPlan(movie(30), project, MediaTimeRange::fromSeconds(0, 10), {}, {});
        ADD_FAILURE();
    } catch (const EditorError& error) {
        EXPECT_EQ(error.message(), "Im Exportbereich ist kein Bildmaterial übrig.");
    }
    MediaAsset soundOnly = movie(30);
    soundOnly.movie.tracks.first().kind = TrackKind::audio;
    try {
        makeRenderPlan(soundOnly, EditingProject(), MediaTimeRange::fromSeconds(0, 10), {}, {.alwaysCompose = true});
        ADD_FAILURE();
    } catch (const EditorError& error) {
        EXPECT_EQ(error.message(), "Die Datei enthält keine abspielbare Videospur.");
    }
    // A camera placement over a recording without a second video track.
    EditingProject withCamera;
    withCamera.camera = CameraPlacement{};
    const RenderPlan plan = makeRenderPlan(movie(30), withCamera, MediaTimeRange::fromSeconds(0, 10), {},
                                           {.alwaysCompose = true});
    EXPECT_FALSE(plan.composition->instructions.first()->cameraID);
}
