#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "composition/CameraFrameInstruction.h"
#include "editor/session/ZoomFacet.h"
#include "editor/session/ZoomFixture.h"
#include "editor/session/ZoomFocusGeometry.h"
#include "render/effects/FrameEffects.h"

#include <gtest/gtest.h>

namespace vido::test {
namespace {

ZoomFocusScene sceneOf(QSizeF stage)
{
    ZoomFocusScene scene;
    scene.stage = stage;
    scene.croppedVideoSize = QSizeF(1600, 900);
    scene.playhead = 3;
    return scene;
}

void expectRect(const QRectF& actual, const QRectF& expected, const char* name)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << name;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << name;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6) << name;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6) << name;
}

TEST(ZoomFocusGeometry, FrameSitsOnTheTargetInsideTheVideo)
{
    struct Case {
        const char* name;
        QSizeF stage;
        double padding;
        std::optional<CameraLayout> camera;
        std::optional<SourceCrop> crop;
        QPointF target;
        std::optional<QRectF> frame;
        QPointF tag;
        FrameAreas::SplitSides sides = {};
    };
    // 1000 × 600 shows the 16:9 video as 1000 × 562.5, 18.75 from the top.
    const QList<Case> cases{
        {"centred", {1000, 600}, 0, {}, {}, {0.5, 0.5}, QRectF(320, 238.125, 360, 123.75), {320, 212.125}},
        {"negative padding is none", {1000, 600}, -0.1, {}, {}, {0.5, 0.5}, QRectF(320, 238.125, 360, 123.75),
         {320, 212.125}},
        // Inset 600 × 0.24 = 144: the video is 554.67 × 312 in the middle.
        {"padding 0.3 insets 0.24", {1000, 600}, 0.3, {}, {}, {0.5, 0.5},
         QRectF(500 - 0.18 * 312 * 16 / 9, 300 - 0.11 * 312, 0.36 * 312 * 16 / 9, 0.22 * 312),
         {500 - 0.18 * 312 * 16 / 9, 300 - 0.11 * 312 - 26}},
        {"split on a wide stage keeps the left half", {1000, 600}, 0, CameraLayout::split, {}, {0.5, 0.5},
         QRectF(160, 269.0625, 180, 61.875), {160, 243.0625}},
        {"split on a tall stage keeps the upper half", {600, 1000}, 0, CameraLayout::split, {}, {0.5, 0.5},
         QRectF(192, 212.875, 216, 74.25), {192, 186.875}},
        {"split with the camera left keeps the right half", {1000, 600}, 0, CameraLayout::split, {}, {0.5, 0.5},
         QRectF(660, 269.0625, 180, 61.875), {660, 243.0625}, {true, false}},
        {"split with the camera on top keeps the lower half", {600, 1000}, 0, CameraLayout::split, {}, {0.5, 0.5},
         QRectF(192, 712.875, 216, 74.25), {192, 686.875}, {false, true}},
        {"picture in picture changes nothing", {1000, 600}, 0, CameraLayout::pictureInPicture, {}, {0.5, 0.5},
         QRectF(320, 238.125, 360, 123.75), {320, 212.125}},
        {"full camera shows nothing", {1000, 600}, 0, CameraLayout::full, {}, {0.5, 0.5}, std::nullopt, {}},
        {"right edge flush", {1000, 600}, 0, {}, {}, {0.99, 0.5}, QRectF(640, 238.125, 360, 123.75),
         {640, 212.125}},
        {"tag at the top edge", {1000, 600}, 0, {}, {}, {0.3, 0.01}, QRectF(120, 18.75, 360, 123.75), {120, 0}},
        {"target mapped into the crop", {1000, 600}, 0, {}, SourceCrop{0, 0, 0.5, 1}, {0.25, 0.5},
         QRectF(320, 238.125, 360, 123.75), {320, 212.125}},
        {"empty stage", {0, 600}, 0, {}, {}, {0.5, 0.5}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        ZoomFocusScene scene = sceneOf(c.stage);
        scene.framing.padding = c.padding;
        scene.cameraLayout = c.camera;
        scene.splitSides = c.sides;
        scene.crop = c.crop;
        ZoomSegment zoom = zoomAt(2, 3);
        zoom.x = c.target.x();
        zoom.y = c.target.y();
        const std::optional<ZoomFocusLayout> placed = ZoomFocus::layout(zoom, scene);
        ASSERT_EQ(placed.has_value(), c.frame.has_value()) << c.name;
        if (!placed)
            continue;
        expectRect(placed->frame, *c.frame, c.name);
        EXPECT_NEAR(placed->tag.x(), c.tag.x(), 1e-6) << c.name;
        EXPECT_NEAR(placed->tag.y(), c.tag.y(), 1e-6) << c.name;
    }
}

TEST(ZoomFocusGeometry, ThePreviewsZoomAndLoupeMoveTheFrame)
{
    EditingProject project;
    ZoomSegment full = zoomAt(1, 4, QStringLiteral("manual"));
    full.x = 0.3;
    full.y = 0.3;
    full.magnification = 2;
    ZoomSegment loupe = zoomAt(10, 4, QStringLiteral("manual"), ZoomSegment::Style::loupe);
    loupe.loupe = LoupeOptions();
    loupe.loupe->followsCursor = false;
    project.zooms = {full, loupe};
    auto instruction = std::make_shared<CameraFrameInstruction>();
    instruction->effects =
        std::make_shared<FrameEffects>(project, std::nullopt, QHash<QString, KeyboardPolicy::Layout>{});
    instruction->frameDuration = 1.0 / 30;

    ZoomFocusScene scene = sceneOf({1000, 600});
    scene.instruction = instruction;
    // Zoomed 2× onto (0.3, 0.3): the target lies in the middle of the picture.
    const std::optional<ZoomFocusLayout> zoomed = ZoomFocus::layout(full, scene);
    ASSERT_TRUE(zoomed);
    EXPECT_NEAR(zoomed->frame.center().x(), 500, 1);
    EXPECT_NEAR(zoomed->frame.center().y(), 300, 1);

    scene.playhead = 12;
    const std::optional<ZoomFocusLayout> lens = ZoomFocus::layout(loupe, scene);
    const auto expected = instruction->effects->lens({std::nullopt, 12, 1.0 / 30}, QRectF(0, 0, 1000, 562.5));
    ASSERT_TRUE(lens && expected);
    EXPECT_NEAR(lens->frame.width(), expected->geometry.bounds.width(), 1e-6);
    EXPECT_NE(lens->frame.width(), 360);

    scene.playhead = 14; // the loupe has ended: the plain frame again
    EXPECT_NEAR(ZoomFocus::layout(loupe, scene)->frame.width(), 360, 1e-6);
}

TEST(ZoomFocusGeometry, TheSessionGivesNumberCameraAndTag)
{
    const ZoomSegment later = zoomAt(9, 2);
    const ZoomSegment earlier = zoomAt(1, 2);
    EditingProject project = withZooms({later, earlier});
    project.camera = CameraPlacement{.layout = CameraLayout::pictureInPicture,
                                     .scenes = QList{CameraScene{Uuid::create(), 5, CameraLayout::full, {}, {}}}};
    EditorSession session; // without a preview player
    session.setProject(project);
    EXPECT_EQ(ZoomFocus::number(session, later.id), 2);
    EXPECT_EQ(ZoomFocus::number(session, earlier.id), 1);
    EXPECT_EQ(ZoomFocus::number(session, Uuid::create()), std::nullopt);

    session.setPosition(6);
    EXPECT_EQ(ZoomFocus::scene(session, {800, 450}).cameraLayout, std::nullopt); // no camera footage
    CameraFacet(session).camera().setCameraAvailable(true);
    EXPECT_EQ(ZoomFocus::scene(session, {800, 450}).cameraLayout, CameraLayout::full);
    session.setPosition(2);
    EXPECT_EQ(ZoomFocus::scene(session, {800, 450}).cameraLayout, CameraLayout::pictureInPicture);
    session.modifyProject([](EditingProject& p) { p.camera->splitCameraOnTop = true; });
    const FrameAreas::SplitSides onTop{.cameraOnLeft = false, .cameraOnTop = true};
    EXPECT_EQ(ZoomFocus::scene(session, {800, 450}).splitSides, onTop);
    session.modifyProject([](EditingProject& p) { p.camera = CameraPlacement{.visible = false}; });
    EXPECT_EQ(ZoomFocus::scene(session, {800, 450}).cameraLayout, std::nullopt); // hidden

    EXPECT_EQ(ZoomFocus::tag(2, later), QStringLiteral("Zoom 2 · 1,65×"));
}

} // namespace
} // namespace vido::test
