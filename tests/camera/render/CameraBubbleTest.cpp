#include "camera/render/CameraBubble.h"
#include "CanvasPixels.h"

#include <cmath>

using namespace vido;
using namespace vido::test;
using Anchor = CameraPlacement::Anchor;
using Shape = CameraPlacement::Shape;

namespace {

const QRectF hd(0, 0, 1920, 1080);

CameraPlacement placement(double size, Anchor anchor = Anchor::bottomRight)
{
    CameraPlacement p;
    p.size = size;
    p.anchor = anchor;
    return p;
}

constexpr Rgba8 green{0, 255, 0, 255};
constexpr Rgba8 screenBlue{0, 0, 200, 255};

} // namespace

TEST(CameraBubble, SideWithinItsLimits)
{
    const QList<std::tuple<const char*, double, double>> cases{
        {"0.2 of the width", 0.2, 384},
        {"0.6 counts as 0.45, then the height limit 0.7 × 1080", 0.6, 756},
        {"0.01 counts as 0.08", 0.01, 153.6},
        {"not a number counts as 0.08", std::nan(""), 153.6},
    };
    for (const auto& [name, size, side] : cases)
        EXPECT_DOUBLE_EQ(CameraBubble::size(placement(size), hd), side) << name;

    // The ring: 0.012 of the side unless given, never thinner than a pixel.
    CameraPlacement ringed = placement(0.2);
    EXPECT_DOUBLE_EQ(CameraBubble::ringWidth(ringed, 50), 1);
    EXPECT_DOUBLE_EQ(CameraBubble::ringWidth(ringed, 500), 6);
    ringed.borderWidth = 0.05;
    EXPECT_DOUBLE_EQ(CameraBubble::ringWidth(ringed, 500), 25);
}

TEST(CameraBubble, AnchorsAndTheLoupe)
{
    const double g = 34.56;
    const double far = 1920 - g - 384;
    const double top = 1080 - g - 384;
    struct Case {
        const char* name;
        Anchor anchor;
        std::optional<QRectF> loupe;
        QPointF origin;
    };
    const QList<Case> cases{
        {"bottom right", Anchor::bottomRight, {}, {far, g}},
        {"top left", Anchor::topLeft, {}, {g, top}},
        {"centre", Anchor::center, {}, {(1920 - 384) / 2.0, (1080 - 384) / 2.0}},
        {"a loupe on it moves it to the nearest free corner", Anchor::bottomRight, QRectF(1700, 100, 100, 100),
         {far, top}},
        {"a loupe only within half the margin: the nearest corner is its own", Anchor::bottomRight,
         QRectF(far - 10, 200, 5, 5), {far, g}},
        {"a loupe over all four corners leaves it at its anchor", Anchor::bottomRight, QRectF(0, 0, 1920, 1080),
         {far, g}},
    };
    for (const Case& c : cases) {
        const QRectF bubble = CameraBubble::rect(placement(0.2, c.anchor), std::nullopt, c.loupe, hd);
        EXPECT_NEAR(bubble.x(), c.origin.x(), 1e-9) << c.name;
        EXPECT_NEAR(bubble.y(), c.origin.y(), 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(bubble.width(), 384) << c.name;
    }
}

TEST(CameraBubble, ShrinksNearThePointer)
{
    const QRectF bubble(0, 0, 100, 100);
    const QList<std::tuple<const char*, QPointF, double>> cases{
        {"at the centre", {50, 50}, 0.34},
        {"0.38 sides away", {88, 50}, 0.34},
        {"halfway along the curve", {50, 103}, 0.67},
        {"0.68 sides away on the vertical", {50, 118}, 1},
        {"far away", {900, -400}, 1},
    };
    for (const auto& [name, pointer, factor] : cases)
        EXPECT_NEAR(CameraBubble::pointerShrink(bubble, pointer), factor, 1e-9) << name;
}

TEST(CameraBubble, DrawsTheCameraSquareCutToItsShape)
{
    // A 1280 × 720 camera: its centred 720 × 720 square is red, the sides green.
    Image camera = solid(1280, 720, green);
    fill(camera.view(QRect(280, 0, 720, 720)), red);
    struct Case {
        const char* name;
        Shape shape;
        bool border;
        Rgba8 corner;
    };
    const QList<Case> cases{
        {"a circle's corner shows the screen", Shape::circle, false, screenBlue},
        {"a square's corner shows the camera", Shape::square, false, red},
        {"a ringed circle's corner still shows the screen", Shape::circle, true, screenBlue},
    };
    for (const Case& c : cases) {
        Image canvas = solid(640, 360, screenBlue);
        CameraPlacement p = placement(0.25);
        p.shape = c.shape;
        p.border = c.border;
        p.borderWidth = 0.05;
        p.shadow = 0.6;
        // Side 160, margin 11.52: pixel columns 468.48…628.48, rows 188…348.48.
        const QRectF drawn = CameraBubble::composite(canvas.view(), camera.view(), p, std::nullopt, std::nullopt);
        EXPECT_EQ(drawn, QRectF(640 - 11.52 - 160, 11.52, 160, 160)) << c.name;
        EXPECT_EQ(canvas.pixel(548, 268), red) << c.name << ": the centre";
        EXPECT_EQ(canvas.pixel(472, 272), red) << c.name << ": left edge, never the green sides";
        EXPECT_EQ(canvas.pixel(470, 191), c.corner) << c.name;
        // The ring is 8 px wide outside the bubble, on its left at column 464.
        const Rgba8 ring = canvas.pixel(464, 268);
        EXPECT_EQ(ring == (Rgba8{240, 240, 245, 255}), c.border) << c.name;
        // The shadow darkens the screen just below the bubble.
        if (!c.border) {
            EXPECT_LT(canvas.pixel(548, 352).b, screenBlue.b - 20) << c.name;
        }
    }
}

TEST(CameraBubble, ThePointerShrinksTheDrawnBubbleAroundItsCentre)
{
    Image canvas = solid(640, 360, screenBlue);
    const Image camera = solid(720, 720, red);
    const CameraPlacement p = placement(0.25);
    const QRectF settled = CameraBubble::rect(p, std::nullopt, std::nullopt, QRectF(0, 0, 640, 360));
    const QRectF drawn = CameraBubble::composite(canvas.view(), camera.view(), p, settled.center(), std::nullopt);
    EXPECT_DOUBLE_EQ(drawn.width(), 0.34 * 160);
    // Anchored like the settled bubble: bottom right, in the margin.
    EXPECT_DOUBLE_EQ(drawn.right(), settled.right());
    EXPECT_DOUBLE_EQ(drawn.y(), settled.y());
    EXPECT_EQ(canvas.pixel(548, 268), screenBlue) << "where the settled bubble's centre was";
    EXPECT_EQ(canvas.pixel(int(drawn.center().x()), 360 - int(drawn.center().y())), red);
}
