#include "input/InputRecorderGeometry.h"

using namespace vido;
using Filter = InputRecorderGeometry::Filter;

namespace {

Filter displayFilter(QRectF bounds) { return Filter{ Filter::Style::display, std::nullopt, bounds }; }

Filter windowFilter(QRectF frame)
{
    return Filter{ Filter::Style::window, Filter::Window{ 42, 1234, frame }, std::nullopt };
}

} // namespace

TEST(InputRecorderGeometry, BoundsAreFittedIntoTheCanvasAndCentred)
{
    const QRectF bounds(0, 0, 1440, 900);
    const auto geometry = InputRecorderGeometry::make(displayFilter(bounds), std::nullopt, 1920, 1080);
    ASSERT_TRUE(geometry.has_value());
    const struct {
        QPointF point;
        std::optional<QPointF> canvas;
    } cases[] = {
        { { 0, 0 }, QPointF(0.05, 0) },
        { { 0, 450 }, QPointF(0.05, 0.5) },
        { { 720, 450 }, QPointF(0.5, 0.5) },
        { { 1439.5, 899.5 }, QPointF((1439.5 * 1.2 + 96) / 1920, 899.5 * 1.2 / 1080) },
        { { 1440, 450 }, std::nullopt }, // right edge
        { { 720, 900 }, std::nullopt },  // bottom edge
        { { -1, 450 }, std::nullopt },
        { { 720, -0.5 }, std::nullopt },
    };
    for (const auto& c : cases) {
        const auto point = geometry->canvasPoint(c.point, bounds);
        ASSERT_EQ(point.has_value(), c.canvas.has_value()) << c.point.x() << "," << c.point.y();
        if (point) {
            EXPECT_NEAR(point->x(), c.canvas->x(), 1e-12);
            EXPECT_NEAR(point->y(), c.canvas->y(), 1e-12);
        }
    }
    EXPECT_EQ(geometry->canvasPoint({ 0, 0 }, QRectF(0, 0, 0, 900)), std::nullopt);
}

TEST(InputRecorderGeometry, TallBoundsGetMarginsAboveAndBelow)
{
    const QRectF bounds(100, 100, 500, 1000);
    const auto geometry = InputRecorderGeometry::make(windowFilter(bounds), std::nullopt, 1000, 1000);
    const auto point = geometry->canvasPoint({ 100, 100 }, bounds);
    // s = 1: 250 pixels of margin left and right.
    EXPECT_NEAR(point->x(), 0.25, 1e-12);
    EXPECT_NEAR(point->y(), 0, 1e-12);
}

TEST(InputRecorderGeometry, IsBuiltFromDisplaysRegionsAndWindows)
{
    const QRectF display(1440, 0, 1920, 1080);
    const auto region = InputRecorderGeometry::make(displayFilter(display), QRectF(100, 50, 800, 600), 1600, 1200);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(*region, (InputRecorderGeometry{ std::nullopt, std::nullopt, QRectF(1540, 50, 800, 600), QSizeF(1600, 1200) }));
    // The region's own corner is the canvas corner; the display's is outside.
    EXPECT_EQ(region->canvasPoint({ 1540, 50 }, region->initialBounds), QPointF(0, 0));
    EXPECT_EQ(region->canvasPoint({ 1940, 350 }, region->initialBounds), QPointF(0.5, 0.5));
    EXPECT_EQ(region->canvasPoint({ 1440, 0 }, region->initialBounds), std::nullopt);

    const auto whole = InputRecorderGeometry::make(displayFilter(display), std::nullopt, 1920, 1080);
    EXPECT_EQ(whole->initialBounds, display);

    const auto window = InputRecorderGeometry::make(windowFilter(QRectF(10, 20, 300, 200)), std::nullopt, 600, 400);
    EXPECT_EQ(*window, (InputRecorderGeometry{ 42u, 1234, QRectF(10, 20, 300, 200), QSizeF(600, 400) }));

    EXPECT_EQ(InputRecorderGeometry::make(windowFilter(QRectF(10, 20, 0, 200)), std::nullopt, 600, 400), std::nullopt);
    EXPECT_EQ(InputRecorderGeometry::make(Filter{ Filter::Style::window, std::nullopt, display }, std::nullopt, 600, 400),
              std::nullopt);
    EXPECT_EQ(InputRecorderGeometry::make(Filter{ Filter::Style::display, std::nullopt, std::nullopt }, std::nullopt, 600, 400),
              std::nullopt);
    EXPECT_EQ(InputRecorderGeometry::make(Filter{ Filter::Style::other, std::nullopt, display }, std::nullopt, 600, 400),
              std::nullopt);
    EXPECT_EQ(InputRecorderGeometry::make(displayFilter(display), std::nullopt, 0, 400), std::nullopt);
}

TEST(InputRecorderGeometry, KeysAreInScopeOfTheRecordedWindowOrArea)
{
    const QRectF bounds(0, 0, 1440, 900);
    const auto display = InputRecorderGeometry::make(displayFilter(bounds), std::nullopt, 1920, 1080);
    const auto window = InputRecorderGeometry::make(windowFilter(bounds), std::nullopt, 1920, 1080);
    const InputRecorderForegroundWindow outside{ 7, QRectF(1500, 100, 400, 300) };
    const InputRecorderForegroundWindow inside{ 42, QRectF(100, 100, 400, 300) };
    const QPointF pointerInside(200, 200), pointerOutside(2000, 200);

    // Display capture: the foreground window's centre decides, else the pointer.
    EXPECT_FALSE(display->keyTargetInScope(outside, bounds, pointerInside));
    EXPECT_TRUE(display->keyTargetInScope(inside, bounds, pointerOutside));
    EXPECT_TRUE(display->keyTargetInScope(std::nullopt, bounds, pointerInside));
    EXPECT_FALSE(display->keyTargetInScope(std::nullopt, bounds, pointerOutside));
    // Window capture: the foreground window must be the recorded one.
    EXPECT_TRUE(window->keyTargetInScope(inside, bounds, pointerOutside));
    EXPECT_FALSE(window->keyTargetInScope(outside, bounds, pointerInside));
    EXPECT_TRUE(window->keyTargetInScope(std::nullopt, bounds, pointerInside));
    EXPECT_FALSE(window->keyTargetInScope(std::nullopt, QRectF(), pointerInside));
}
