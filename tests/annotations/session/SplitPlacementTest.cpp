#include "annotations/ProjectAnnotationRenderer.h"
#include "annotations/session/AnnotationPreview.h"
#include "camera/render/CameraRenderServices.h"
#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "composition/EditorVideo.h"
#include "composition/MovieExport.h"
#include "editor/session/EditorSession.h"
#include "editor/session/ZoomFocusGeometry.h"
#include "export/VariantProject.h"
#include "export/session/ExportFacet.h"
#include "export/types/ExportVariant.h"
#include "export/types/ExportVariantOverride.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"

#include <QFileInfo>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// The take: white, with a blue mark around (0.3, 0.35); the camera beside it
// green. Drawn rectangles are magenta.
const QRgb white = qRgb(255, 255, 255), blue = qRgb(0, 0, 255), green = qRgb(0, 192, 0), magenta = qRgb(255, 0, 255);
const QPointF mark(0.3, 0.35);

::testing::AssertionResult looksLike(QRgb got, QRgb expected)
{
    // Through 4:2:0 video twice (take and export), at a stroke's edge.
    const int tolerance = 60;
    if (std::abs(qRed(got) - qRed(expected)) <= tolerance && std::abs(qGreen(got) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(got) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << qRed(got) << ", " << qGreen(got) << ", " << qBlue(got) << ")";
}

// A 640 × 360 take with its camera, 10 frames a second, in a fresh folder;
// empty when ffmpeg failed.
QString takeWithCamera()
{
    const QString folder = freshScratchFolder(QStringLiteral("split-placement"));
    const QString take = folder + "/take.mp4";
    const QStringList encode{"-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast"};
    if (!runFfmpeg(QStringList{"-f", "lavfi", "-i",
                               "color=c=white:s=640x360:r=10:d=1,drawbox=x=160:y=108:w=64:h=36:color=blue:t=fill"}
                   + encode + QStringList{take})
        || !runFfmpeg(QStringList{"-f", "lavfi", "-i", "color=c=0x00C000:s=320x180:r=10:d=1"} + encode
                      + QStringList{folder + "/camera.mov"}))
        return {};
    return take;
}

// `project` exported as 360 lines at 10 frames a second; the frame at 0.5 s.
QImage exportedFrame(const QString& take, const EditingProject& project, const QString& name)
{
    ProjectAnnotationRenderer::installForProcess();
    EditorVideo::MovieExportJob request;
    request.project = project;
    const media::FFmpegProber prober;
    request.asset = EditorVideo::makeSourceComposition(take, request.project, prober);
    request.range = MediaTimeRange::fromSeconds(0, 1);
    request.destination = QFileInfo(take).path() + "/" + name + ".mp4";
    request.settings.format = VideoExportSettings::Format::h264;
    request.settings.fps = 10;
    request.settings.shortEdge = 360;
    request.sourceURL = take;
    installCameraRenderServices(request.services);
    EditorVideo::exportMovie(request, [](const auto&) { });
    const QString still = QFileInfo(take).path() + "/" + name + ".png";
    if (!runFfmpeg({"-ss", "0.5", "-i", request.destination, "-frames:v", "1", still}))
        return {};
    return QImage(still);
}

TEST(SplitPlacement, ZoomBoxAndDrawingLandOnTheScreensHalfOfTheExportedFrame)
{
    const QString take = takeWithCamera();
    ASSERT_FALSE(take.isEmpty());
    // The camera's split as the user stored it.
    const auto split = [](std::optional<bool> cameraOnLeft) {
        CameraPlacement camera;
        camera.layout = CameraLayout::split;
        camera.splitCameraOnLeft = cameraOnLeft;
        return camera;
    };
    // The 9:16 variant's camera anchor as the user set it.
    const auto verticalAnchor = [](CameraAnchor anchor) {
        return QMap<QString, ExportVariantOverride>{{exportAspectKey(ExportAspect::vertical), {.cameraLayout = std::nullopt, .cameraAnchor = anchor, .captionPosition = std::nullopt}}};
    };
    struct Case {
        const char* name;
        CameraPlacement placement;
        std::optional<QMap<QString, ExportVariantOverride>> overrides;
        std::optional<ExportAspect> aspect;
        QSizeF stage;
        // Where the stage shows the take (view space, y down) and the camera.
        QRectF picture;
        QPointF cameraMiddle;
    };
    // The wide stage shows the 640 × 360 frame 1.5 times as large, the tall
    // one the 360 × 640 frame: each half holds the take fitted to it.
    const QList<Case> cases{
        {"camera right", split(std::nullopt), {}, {}, {960, 540}, {0, 135, 480, 270}, {720, 270}},
        {"camera left", split(true), {}, {}, {960, 540}, {480, 135, 480, 270}, {240, 270}},
        {"camera below", split(std::nullopt), verticalAnchor(CameraAnchor::bottomCenter), ExportAspect::vertical,
         {540, 960}, {0, 88.125, 540, 303.75}, {270, 720}},
        {"camera on top", split(std::nullopt), verticalAnchor(CameraAnchor::topCenter), ExportAspect::vertical,
         {540, 960}, {0, 568.125, 540, 303.75}, {270, 240}},
        // The variant splits a camera without a layout and puts it on top by itself.
        {"9:16 variant", CameraPlacement(), {}, ExportAspect::vertical, {540, 960}, {0, 568.125, 540, 303.75},
         {270, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorSessionServices services;
        installCameraRenderServices(services.media);
        services.variantProject = [](std::optional<ExportAspect> aspect, const EditingProject& p) {
            return variantProject(p, aspect);
        };
        EditorSession session(services);
        EditingProject project;
        project.camera = c.placement;
        project.exportVariants = c.overrides;
        session.setProject(project);
        ExportFacet(session).setActiveExportAspect(c.aspect);
        session.setVideoSize({640, 360});
        CameraFacet(session).camera().setCameraAvailable(true);
        session.setPosition(0.5);

        // A rectangle drawn over the middle of the shown take.
        const QRectF drawn(c.picture.x() + 0.2 * c.picture.width(), c.picture.y() + 0.25 * c.picture.height(),
                           0.6 * c.picture.width(), 0.5 * c.picture.height());
        const std::optional<AnnotationProjection> projection = annotationProjection(
            Annotation::Anchor::content, c.stage, annotationPreview(AnnotationFacet(session)).placement);
        ASSERT_TRUE(projection);
        Annotation rectangle;
        rectangle.kind = Annotation::Kind::rectangle;
        rectangle.duration = 1;
        rectangle.style.rgb = 0xFF00FF;
        rectangle.style.stroke = 30;
        rectangle.style.shadow = 0;
        for (const QPointF corner : {drawn.topLeft(), drawn.bottomRight()}) {
            rectangle.points.append(projection->annotationPoint(corner));
            const QPointF back = projection->location(rectangle.points.last());
            EXPECT_NEAR(back.x(), corner.x(), 1e-6);
            EXPECT_NEAR(back.y(), corner.y(), 1e-6);
        }
        session.modifyProject([&](EditingProject& p) { p.annotations = QList{rectangle}; });

        // A zoom onto the blue mark: its focus box is centred on it.
        ZoomSegment zoom;
        zoom.start = 5;
        zoom.x = mark.x();
        zoom.y = mark.y();
        const std::optional<ZoomFocusLayout> focus = ZoomFocus::layout(zoom, ZoomFocus::scene(session, c.stage));
        ASSERT_TRUE(focus);
        const QPointF markOnStage(c.picture.x() + mark.x() * c.picture.width(),
                                  c.picture.y() + mark.y() * c.picture.height());
        EXPECT_NEAR(focus->frame.center().x(), markOnStage.x(), 1e-6);
        EXPECT_NEAR(focus->frame.center().y(), markOnStage.y(), 1e-6);

        const QImage frame = exportedFrame(take, session.variantProject(), QString::number(&c - cases.data()));
        const QSize frameSize = (c.stage * (360 / std::min(c.stage.width(), c.stage.height()))).toSize();
        EXPECT_EQ(frame.size(), frameSize);
        if (frame.size() != frameSize)
            continue;
        const double scale = frame.width() / c.stage.width();
        const auto pixel = [&](QPointF onStage) {
            const QPoint p = (onStage * scale).toPoint();
            return frame.pixel(p);
        };
        const QRectF& r = drawn;
        EXPECT_TRUE(looksLike(pixel({r.left(), r.center().y()}), magenta)) << "the rectangle's left edge";
        EXPECT_TRUE(looksLike(pixel({r.right(), r.center().y()}), magenta)) << "its right edge";
        EXPECT_TRUE(looksLike(pixel({r.center().x(), r.top()}), magenta)) << "its top edge";
        EXPECT_TRUE(looksLike(pixel({r.center().x(), r.bottom()}), magenta)) << "its bottom edge";
        EXPECT_TRUE(looksLike(pixel(r.center()), white)) << "the take inside it";
        EXPECT_TRUE(looksLike(pixel(focus->frame.center()), blue)) << "the mark under the zoom box";
        EXPECT_TRUE(looksLike(pixel(c.cameraMiddle), green)) << "the camera";
    }
}

} // namespace
} // namespace vido::test
