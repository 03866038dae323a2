#include "camera/render/VideoCanvasLayers.h"
#include "composition/EditorVideo.h"
#include "composition/MediaServices.h"
#include "composition/MovieExport.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"

#include <QImage>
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

} // namespace

TEST(FramedExport, TheMovieShowsTheFramingAndTheBubble)
{
    // A white 640 × 360 take with a 1280 × 720 camera beside it, red with
    // its right half green.
    const QString folder = test::freshScratchFolder("framed-export");
    const QString take = folder + "/take.mp4";
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "color=c=white:s=640x360:r=30:d=1", "-pix_fmt", "yuv420p",
                                 "-c:v", "libx264", take}));
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=1280x720:r=30:d=1,drawbox=x=640:w=640:h=720:color=green:t=fill", "-pix_fmt", "yuv420p",
                                 "-c:v", "libx264", folder + "/camera.mov"}));

    const std::shared_ptr<const MediaServices> old = MediaServices::current();
    MediaServices services = *old;
    services.canvas = std::make_shared<VideoCanvasLayers>();
    MediaServices::install(services);
    struct Restore {
        std::shared_ptr<const MediaServices> old;
        ~Restore() { MediaServices::install(*old); }
    } restore{old};

    EditorVideo::ExportRequest request;
    request.project.framing = VideoFraming();
    request.project.framing->backdrop = VideoFraming::Backdrop::slate;
    request.project.framing->padding = 0.1;
    request.project.framing->corners = 0.12;
    request.project.camera = CameraPlacement();
    request.project.camera->size = 0.3;
    request.project.camera->mirrored = true;
    const media::FFmpegProber prober;
    request.asset = EditorVideo::makeSourceComposition(take, request.project, prober);
    request.range = MediaTimeRange::fromSeconds(0, 1);
    request.destination = folder + "/film.mp4";
    request.settings.format = VideoExportSettings::Format::h264;
    request.settings.fps = 30;
    request.settings.shortEdge = 360;
    request.sourceURL = take;
    EditorVideo::exportMovie(request, [](const auto&) { });

    const QString still = folder + "/still.png";
    ASSERT_TRUE(test::runFfmpeg({"-ss", "0.5", "-i", request.destination, "-frames:v", "1", still}));
    const QImage frame(still);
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
