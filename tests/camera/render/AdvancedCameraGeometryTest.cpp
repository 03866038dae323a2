#include "camera/render/AdvancedCameraRenderer.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/PersonFraming.h"
#include "camera/render/VideoCanvasLayers.h"
#include "composition/CameraFrameInstruction.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::AdvancedCameraRenderer;
using Layout = CameraPlacement::Layout;
using Anchor = CameraPlacement::Anchor;

namespace {

const QRectF wide(0, 0, 1920, 1080);
const QRectF tall(0, 0, 1080, 1920);
// 0.032 × 1080, and the side of a 0.2 bubble on the wide output.
constexpr double margin = 34.56;
constexpr double side = 384;

CameraPlacement placement()
{
    CameraPlacement p;
    p.size = 0.2;
    return p;
}

CameraPlacement withCutout(CameraPlacement::CutoutStyle::Position position, double x = 0.82)
{
    CameraPlacement p = placement();
    p.anchor = Anchor::topRight;
    p.cutout = CameraPlacement::CutoutStyle();
    p.cutout->position = position;
    p.cutout->x = x;
    // The renderer hands the cut-out's placement in with its anchor replaced.
    p.anchor = p.cutoutAnchor();
    return p;
}

void expectRect(const QRectF& got, const QRectF& expected, const char* name, const char* which)
{
    EXPECT_NEAR(got.x(), expected.x(), 1e-9) << name << ' ' << which;
    EXPECT_NEAR(got.y(), expected.y(), 1e-9) << name << ' ' << which;
    EXPECT_NEAR(got.width(), expected.width(), 1e-9) << name << ' ' << which;
    EXPECT_NEAR(got.height(), expected.height(), 1e-9) << name << ' ' << which;
}

} // namespace

TEST(AdvancedCameraGeometry, OneLayout)
{
    CameraPlacement onLeft = placement();
    onLeft.splitCameraOnLeft = true;
    CameraPlacement onTop = placement();
    onTop.splitCameraOnTop = true;
    CameraPlacement ringed = placement();
    ringed.border = true;
    ringed.shape = CameraPlacement::Shape::rounded;
    const QRectF padded = wide.adjusted(108, 108, -108, -108);
    const QRectF bottomRight(1920 - margin - side, margin, side, side);
    const QRectF bottomLeft(margin, margin, side, side);
    const QRectF topRight(1920 - margin - side, 1080 - margin - side, side, side);
    const QRectF loupe(1700, 100, 100, 100);

    struct Case {
        const char* name;
        Layout layout;
        CameraPlacement placement;
        QRectF canvas, content;
        std::optional<QPointF> pathOrigin;
        std::optional<QPointF> pointer;
        std::optional<QRectF> avoiding;
        double corners;
        Geometry expected;
    };
    const QList<Case> cases{
        {"full hides the screen and gives the camera the whole output, padding or not", Layout::full, placement(),
         wide, padded, {}, {}, {}, 0, {padded, wide, 0, 0, 0, 0}},
        {"split, wide: screen left, camera right", Layout::split, placement(), wide, wide, {}, {}, {}, 0,
         {{0, 0, 960, 1080}, {960, 0, 960, 1080}, 0, 0, 1, 1}},
        {"split, wide, camera on the left", Layout::split, onLeft, wide, wide, {}, {}, {}, 0,
         {{960, 0, 960, 1080}, {0, 0, 960, 1080}, 0, 0, 1, 1}},
        {"split, tall: screen on top", Layout::split, placement(), tall, tall, {}, {}, {}, 0,
         {{0, 960, 1080, 960}, {0, 0, 1080, 960}, 0, 0, 1, 1}},
        {"split, tall, camera on top", Layout::split, onTop, tall, tall, {}, {}, {}, 0,
         {{0, 0, 1080, 960}, {0, 960, 1080, 960}, 0, 0, 1, 1}},
        {"split corners 0.05 of the half's shorter side", Layout::split, placement(), wide, wide, {}, {}, {}, 0.05,
         {{0, 0, 960, 1080}, {960, 0, 960, 1080}, 48, 0, 1, 1}},
        {"bubble with ring and rounded shape", Layout::pictureInPicture, ringed, wide, wide, {}, {}, {}, 0,
         {wide, bottomRight, 0.16 * side, 0.012 * side, 1, 0}},
        {"bubble dodging the loupe", Layout::pictureInPicture, placement(), wide, wide, {}, {}, loupe, 0,
         {wide, topRight, side / 2, 0, 1, 0}},
        {"a path origin places it and stops the dodging", Layout::pictureInPicture, placement(), wide, wide,
         QPointF(1600, 50), {}, loupe, 0, {wide, {1600, 50, side, side}, side / 2, 0, 1, 0}},
        {"the pointer shrinks it at its anchor, dodging again despite the path", Layout::pictureInPicture,
         placement(), wide, wide, QPointF(1600, 50), QPointF(1600 + side / 2, 50 + side / 2), loupe, 0,
         {wide, {1920 - margin - 0.34 * side, 1080 - margin - 0.34 * side, 0.34 * side, 0.34 * side},
          0.17 * side, 0, 1, 0}},
        {"a cut-out on the left sits bottom left whatever the anchor, square and without ring", Layout::cutout,
         withCutout(CameraPlacement::CutoutStyle::Position::left), wide, wide, {}, {}, {}, 0,
         {wide, bottomLeft, 0, 0, 1, 0}},
        {"a custom cut-out at x 1.0 is kept at the right edge, at y 0.17 on the bottom edge", Layout::cutout,
         withCutout(CameraPlacement::CutoutStyle::Position::custom, 1.0), wide, wide, {}, {}, {}, 0,
         {wide, {1920 - side, 0, side, side}, 0, 0, 1, 0}},
        {"a cut-out without subject is laid out as a bubble in the cut-out's corner", Layout::pictureInPicture,
         withCutout(CameraPlacement::CutoutStyle::Position::right), wide, wide, {}, {}, {}, 0,
         {wide, bottomRight, side / 2, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Geometry g = geometry(c.layout, c.placement, c.pathOrigin, c.pointer, c.canvas, c.content, c.avoiding,
                                    c.corners);
        expectRect(g.screen, c.expected.screen, c.name, "screen");
        expectRect(g.camera, c.expected.camera, c.name, "camera");
        EXPECT_NEAR(g.radius, c.expected.radius, 1e-9) << c.name;
        EXPECT_NEAR(g.border, c.expected.border, 1e-9) << c.name;
        EXPECT_EQ(g.screenOpacity, c.expected.screenOpacity) << c.name;
        EXPECT_EQ(g.cameraFit, c.expected.cameraFit) << c.name;
    }
}

TEST(AdvancedCameraGeometry, Morphs)
{
    CameraPlacement ringed = placement();
    ringed.border = true;
    ringed.borderWidth = 0.05;
    const Geometry bubble = geometry(Layout::pictureInPicture, ringed, {}, {}, wide, wide, {}, 0);
    const Geometry full = geometry(Layout::full, ringed, {}, {}, wide, wide, {}, 0);
    const Geometry half = bubble.interpolated(full, 0.5);
    expectRect(half.camera,
               {(bubble.camera.x() + 0) / 2, (bubble.camera.y() + 0) / 2, (side + 1920) / 2, (side + 1080) / 2},
               "bubble to full", "camera");
    EXPECT_DOUBLE_EQ(half.screenOpacity, 0.5);
    EXPECT_DOUBLE_EQ(half.cameraFit, 0);
    EXPECT_DOUBLE_EQ(half.border, bubble.border / 2);

    const Geometry split = geometry(Layout::split, ringed, {}, {}, wide, wide, {}, 0);
    EXPECT_DOUBLE_EQ(split.interpolated(bubble, 0.25).cameraFit, 0.75);
    EXPECT_EQ(split.interpolated(bubble, 0), split);
    EXPECT_EQ(split.interpolated(bubble, 1), bubble);
}

TEST(AdvancedCameraGeometry, MapRect)
{
    // A loupe in a 1000 × 500 crop at (100, 50), shown at half size at (10, 20).
    EXPECT_EQ(mapRect(QRectF(300, 150, 200, 100), QRectF(100, 50, 1000, 500), {10, 20, 500, 250}),
              QRectF(110, 70, 100, 50));
    EXPECT_FALSE(mapRect(std::nullopt, QRectF(0, 0, 10, 10), {0, 0, 5, 5}));
    EXPECT_FALSE(mapRect(QRectF(0, 0, 1, 1), std::nullopt, {0, 0, 5, 5}));
    EXPECT_FALSE(mapRect(QRectF(0, 0, 1, 1), QRectF(0, 0, 0, 10), {0, 0, 5, 5})) << "an empty source";
}

// What the reel preview warns of: where the camera shows at a time.
TEST(AdvancedCameraGeometry, TheCameraRectangleAtATime)
{
    using Transition = CameraScene::Transition;
    const QRectF bottomRight(1920 - margin - side, margin, side, side);
    const QRectF bottomLeft(margin, margin, side, side);
    const auto scene = [](double time, Layout layout, Transition transition) {
        CameraScene s;
        s.time = time;
        s.layout = layout;
        s.transition = transition;
        return s;
    };
    const auto instruction = [](const CameraPlacement& p, bool timeline, std::optional<SmartCameraPath> path = {}) {
        CameraFrameInstruction in;
        in.cameraID = 2;
        in.camera = p;
        if (timeline)
            in.cameraTimeline = std::make_shared<const CameraTimeline>(
                p, CursorTiming({}, MediaTimeRange::fromSeconds(0, 20)), std::move(path));
        return in;
    };
    CameraPlacement split = placement();
    split.layout = Layout::split;
    CameraPlacement hidden = placement();
    hidden.visible = false;
    CameraPlacement morphing = placement();
    morphing.scenes = QList<CameraScene>{scene(10, Layout::full, Transition::morph)};
    CameraPlacement dissolving = placement();
    dissolving.cutout = CameraPlacement::CutoutStyle();
    dissolving.cutout->position = CameraPlacement::CutoutStyle::Position::left;
    dissolving.scenes = QList<CameraScene>{scene(10, Layout::cutout, Transition::dissolve)};
    CameraFrameInstruction noTrack = instruction(placement(), false);
    noTrack.cameraID.reset();
    const double eased = CameraTimeline(morphing, CursorTiming({}, MediaTimeRange::fromSeconds(0, 20))).index(10).fraction;

    struct Case {
        const char* name;
        CameraFrameInstruction in;
        double at;
        std::optional<QRectF> expected;
    };
    const QList<Case> cases{
        {"a plain bubble", instruction(placement(), false), 1, bottomRight},
        {"a plain split: the right half", instruction(split, false), 1, QRectF(960, 0, 960, 1080)},
        {"hidden", instruction(hidden, false), 1, std::nullopt},
        {"no camera track", noTrack, 1, std::nullopt},
        {"before a morph", instruction(morphing, true), 9, bottomRight},
        {"amid a morph", instruction(morphing, true), 10, lerpRect(bottomRight, wide, eased)},
        {"after a morph", instruction(morphing, true), 11, wide},
        {"amid a dissolve: both", instruction(dissolving, true), 10,
         QRectF(margin, margin, 1920 - 2 * margin, side)},
        {"after a dissolve: the cut-out's corner", instruction(dissolving, true), 11, bottomLeft},
        {"on the avoiding path", instruction(placement(), true, SmartCameraPath{{QPointF(100, 200)}, {}, 1.0 / 30, wide.size()}),
         1, QRectF(100, 200, side, side)},
    };
    const VideoCanvasLayers layers;
    for (const Case& c : cases) {
        const std::optional<QRectF> got = layers.cameraRect(c.in, wide.size(), c.at);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got)
            expectRect(*got, *c.expected, c.name, "camera");
    }
}
