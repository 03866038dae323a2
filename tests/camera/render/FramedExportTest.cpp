#include "UpperHalfPerson.h"
#include "camera/render/CameraRenderServices.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/VideoCanvasLayers.h"
#include "camera/types/CameraMaskCache.h"
#include "composition/CameraTimelines.h"
#include "composition/EditorVideo.h"
#include "composition/MediaServices.h"
#include "composition/MovieExport.h"
#include "composition/NoCameraMattes.h"
#include "composition/PreviewPlan.h"
#include "looks/LookPreset.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"
#include "render/effects/FrameTestSupport.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// Within `tolerance` per channel: the colours went through 4:2:0 video
// range twice (take and export), saturated red the furthest.
::testing::AssertionResult looksLike(QRgb got, QRgb expected, int tolerance = 30)
{
    if (std::abs(qRed(got) - qRed(expected)) <= tolerance && std::abs(qGreen(got) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(got) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << qRed(got) << ", " << qGreen(got) << ", " << qBlue(got) << ")";
}

// The camera layers as the application installs them, with `mattes`.
MediaServices cameraLayers(std::shared_ptr<const CameraMattes> mattes = nullptr)
{
    MediaServices services;
    services.canvas = std::make_shared<VideoCanvasLayers>();
    services.cameraMattes = std::move(mattes);
    return services;
}

// Mattes that give an export the cached upper-half person and nothing else.
struct UpperHalfMattes final : test::NoCameraMattes {
    std::shared_ptr<const CameraMaskCache> exportMaskCache(const MediaAsset&, const EditingProject&, const QString&,
                                                           std::stop_token) const override
    {
        return std::make_shared<const test::UpperHalfPerson>();
    }
};

// Camera timelines as the renderer builds them before any motion, noting
// the timings they are given.
struct NotedTimelines final : CameraTimelines {
    explicit NotedTimelines(QList<CursorTiming>& timings)
        : timings(timings)
    {
    }
    std::shared_ptr<const CameraTimeline> timeline(const EditingProject& project, const FrameEffects&,
                                                   const VideoFraming&, const CursorTiming& timing, QSize, QSizeF,
                                                   double, const std::shared_ptr<const CameraMaskCache>&,
                                                   const std::shared_ptr<const CaptionBurner>&,
                                                   std::stop_token) const override
    {
        timings.append(timing);
        return std::make_shared<const CameraTimeline>(*project.camera, timing);
    }
    QList<SmartCameraPath::Marker> avoidanceMarkers(const CameraTimeline&) const override { return {}; }
    QList<CursorTiming>& timings;
};

// A white 640 × 360 take with a 1280 × 720 camera beside it drawn by
// `cameraFilter`, exported at 640 × 360 with `project`'s framing and camera;
// the frame at 0.5 s.
// The take's path in a fresh folder, empty when ffmpeg failed.
QString takeWithCamera(const QString& folder, const QString& cameraFilter)
{
    const QString take = folder + "/take.mp4";
    if (!test::runFfmpeg({"-f", "lavfi", "-i", "color=c=white:s=640x360:r=30:d=1", "-pix_fmt", "yuv420p", "-c:v",
                          "libx264", take})
        || !test::runFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=1280x720:r=30:d=1" + cameraFilter, "-pix_fmt",
                             "yuv420p", "-c:v", "libx264", folder + "/camera.mov"}))
        return {};
    return take;
}

QImage exportedFrame(const MediaServices& services, const QString& name, EditingProject project,
                     const QString& cameraFilter)
{
    const QString folder = test::freshScratchFolder(name);
    const QString take = takeWithCamera(folder, cameraFilter);
    if (take.isEmpty())
        return {};
    EditorVideo::MovieExportJob request;
    request.project = std::move(project);
    const media::FFmpegProber prober;
    request.asset = EditorVideo::makeSourceComposition(take, request.project, prober);
    request.range = MediaTimeRange::fromSeconds(0, 1);
    request.destination = folder + "/film.mp4";
    request.settings.format = VideoExportSettings::Format::h264;
    request.settings.fps = 30;
    request.settings.shortEdge = 360;
    request.sourceURL = take;
    request.services = services;
    EditorVideo::exportMovie(request, [](const auto&) { });
    const QString still = folder + "/still.png";
    if (!test::runFfmpeg({"-ss", "0.5", "-i", request.destination, "-frames:v", "1", still}))
        return {};
    return QImage(still);
}

} // namespace

TEST(FramedExport, TheMovieShowsTheFramingAndTheBubble)
{
    const MediaServices services = cameraLayers();
    // The camera is red with its right half green.
    EditingProject project;
    project.framing = VideoFraming();
    project.framing->backdrop = VideoFraming::Backdrop::slate;
    project.framing->padding = 0.1;
    project.framing->corners = 0.12;
    project.camera = CameraPlacement();
    project.camera->size = 0.3;
    project.camera->mirrored = true;
    const QImage frame =
        exportedFrame(services, "framed-export", project, ",drawbox=x=640:w=640:h=720:color=green:t=fill");
    ASSERT_EQ(frame.size(), QSize(640, 360));
    const QRgb slate = qRgb(41, 51, 67), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
    // Padding 36 px; the screen fitted into it is 512 × 288 at (64, 36),
    // its corners rounded by 0.12 × 288 = 34.56 px.
    EXPECT_TRUE(looksLike(frame.pixel(10, 10), slate)) << "the backdrop";
    EXPECT_TRUE(looksLike(frame.pixel(40, 180), slate)) << "the padding";
    EXPECT_TRUE(looksLike(frame.pixel(200, 180), white)) << "the screen";
    EXPECT_TRUE(looksLike(frame.pixel(68, 40), slate)) << "the screen's rounded corner";
    // The bubble: side 192 at the bottom right, 11.52 px in, rows 156.48…348.48,
    // centre (532.48, 252.48). Mirrored, the camera's green half is on the left.
    const QRgb green = qRgb(0, 128, 0);
    EXPECT_TRUE(looksLike(frame.pixel(480, 252), green)) << "the bubble's left";
    EXPECT_TRUE(looksLike(frame.pixel(585, 252), red)) << "the bubble's right";
    EXPECT_TRUE(looksLike(frame.pixel(442, 160), white)) << "outside the circle the screen shows";
}

TEST(FramedExport, TheVirtualBackgroundShowsBehindTheCachedPerson)
{
    // The export's mask cache reaches the frames: the person (the camera's
    // upper half) stays red, the room below turns the backdrop's yellow.
    const MediaServices services = cameraLayers(std::make_shared<UpperHalfMattes>());
    EditingProject project;
    project.camera = CameraPlacement();
    project.camera->size = 0.3;
    project.camera->background = CameraPlacement::Background::virtual_;
    project.camera->virtualBackdrop = VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::custom,
                                                            .color = 0xFFFF00};
    const QImage frame = exportedFrame(services, "virtual-export", project, "");
    ASSERT_EQ(frame.size(), QSize(640, 360));
    // The bubble: side 192, rows 156.48…348.48 from the top, centre column 532.48.
    EXPECT_TRUE(looksLike(frame.pixel(532, 200), qRgb(255, 0, 0))) << "the person";
    EXPECT_TRUE(looksLike(frame.pixel(532, 310), qRgb(255, 255, 0))) << "the virtual backdrop";
}

TEST(FramedExport, ALooksBackdropPictureOfEveryAcceptedSizeShows)
{
    // The reader's memory limit once refused pictures above about 5800 × 5800
    // pixels, and the backdrop came out black.
    const MediaServices services = cameraLayers();
    const QString folder = test::freshScratchFolder("large-backdrop");
    for (const QSize size : {QSize(640, 360), QSize(6000, 6000), QSize(8192, 8192)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        const QString file = folder + "/" + name + ".png";
        ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "color=c=0x3050C8:s=" + name, "-frames:v", "1", "-pix_fmt",
                                     "rgb24", file}));
        QFile png(file);
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        LookPreset look;
        look.name = QStringLiteral("Großes Bild");
        look.image = VideoFraming{.backdrop = VideoFraming::Backdrop::image, .padding = 0.1, .image = png.readAll()};
        ASSERT_NO_THROW(look.validate());
        EditingProject project;
        look.apply(project, {LookPreset::Area::image}, false);
        const QImage frame = exportedFrame(services, "large-backdrop-" + name, project, "");
        ASSERT_EQ(frame.size(), QSize(640, 360));
        EXPECT_TRUE(looksLike(frame.pixel(10, 10), qRgb(0x30, 0x50, 0xC8))) << "the backdrop";
        EXPECT_TRUE(looksLike(frame.pixel(320, 180), qRgb(255, 255, 255))) << "the screen";
    }
}

TEST(FramedExport, PlansCarryTheCameraTimelineWhenTheCameraNeedsIt)
{
    const QString folder = test::freshScratchFolder("camera-timeline");
    const QString take = takeWithCamera(folder, "");
    ASSERT_FALSE(take.isEmpty());
    // The hook as main.cpp installs it, noting the timings it is given.
    QList<CursorTiming> timings;
    MediaServices services;
    services.cameraTimelines = std::make_shared<NotedTimelines>(timings);

    EditingProject project;
    project.camera = CameraPlacement();
    const media::FFmpegProber prober;
    const MediaAsset asset = EditorVideo::makeSourceComposition(take, project, prober);
    const auto timelineOf = [&](const EditingProject& p) {
        const auto preview = EditorVideo::makePreviewPlan(services, asset, p, nullptr, nullptr);
        const auto exported = EditorVideo::makeRenderPlan(asset, p, MediaTimeRange::fromSeconds(0.25, 0.5),
                                                          VideoExportSettings(),
                                                          {.forWriter = true, .services = services});
        return std::pair{preview->instructions.first()->cameraTimeline,
                         exported.composition->instructions.first()->cameraTimeline};
    };
    // A plain bubble goes the plain path: no timeline is built.
    const auto [plainPreview, plainExport] = timelineOf(project);
    EXPECT_FALSE(plainPreview);
    EXPECT_FALSE(plainExport);
    EXPECT_TRUE(timings.isEmpty());

    // A split camera needs the advanced renderer: both timings run on the
    // composition's time from 0, the export's over its 0.25 s.
    project.camera->layout = CameraPlacement::Layout::split;
    project.camera->splitCameraOnLeft = true;
    const auto [preview, exported] = timelineOf(project);
    ASSERT_TRUE(preview && exported);
    EXPECT_EQ(preview->base(), CameraPlacement::Layout::split);
    ASSERT_EQ(timings.size(), 2);
    EXPECT_EQ(timings[0].start(), 0);
    EXPECT_NEAR(timings[0].duration(), 1, 0.05);
    EXPECT_EQ(timings[1].start(), 0);
    EXPECT_NEAR(timings[1].duration(), 0.25, 1e-9);
}

TEST(FramedExport, AnAvoidingBubbleLeavesThePointersCorner)
{
    // The camera renderer as main.cpp installs it: the plan's timeline
    // carries the bubble's path.
    MediaServices services;
    installCameraRenderServices(services);

    EditingProject project;
    project.camera = CameraPlacement();
    project.camera->size = 0.3;
    project.camera->smartFraming = CameraPlacement::SmartFraming::avoid;
    project.pointer = test::restingPointer(0, 1, 0.95, 0.95);
    const QImage frame = exportedFrame(services, "avoid-export", project, "");
    ASSERT_EQ(frame.size(), QSize(640, 360));
    // The pointer covers home from the start: the bubble (side 192) stands
    // at the middle of the right edge, rows 84…276, centre column 532.48.
    EXPECT_TRUE(looksLike(frame.pixel(532, 180), qRgb(255, 0, 0))) << "the bubble beside the pointer";
    EXPECT_TRUE(looksLike(frame.pixel(532, 320), qRgb(255, 255, 255))) << "home shows the screen";
}
