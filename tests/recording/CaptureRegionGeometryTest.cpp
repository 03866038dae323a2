#include "recording/CaptureRegionGeometry.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vido;
namespace geometry = vido::CaptureRegionGeometry;

namespace {

void expectRect(const QRectF& actual, const QRectF& expected, const char* name)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << name;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << name;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << name;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << name;
}

} // namespace

TEST(CaptureRegionGeometry, HandlesRunClockwiseFromTopLeft)
{
    const auto points = geometry::handles(QRectF(10, 20, 100, 50));
    const QPointF expected[] = {{10, 20}, {60, 20}, {110, 20}, {110, 45}, {110, 70}, {60, 70}, {10, 70}, {10, 45}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(points[size_t(i)], expected[i]) << i;
}

TEST(CaptureRegionGeometry, SnapValue)
{
    struct Case {
        const char* name;
        QList<double> guides;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"within 9 of a guide", {0, 500, 1000}, 495, 500},
        {"10 away stays", {0, 500, 1000}, 490, 490},
        {"below zero clamps", {0, 500, 1000}, -30, 0},
        {"above the limit clamps", {0, 500, 1000}, 1200, 1000},
        {"guide beyond the limit ignored", {1005}, 998, 998},
        {"equally near: the first wins", {100, 110}, 105, 100},
        {"no guides", {}, 42, 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geometry::snapValue(c.guides, c.value, 1000), c.expected) << c.name;
}

TEST(CaptureRegionGeometry, ResizeCorner)
{
    const QRectF big(0, 0, 1000, 1000);
    expectRect(geometry::resizeCorner({100, 100}, {40, 70}, std::nullopt, big), {40, 70, 60, 30}, "free");
    expectRect(geometry::resizeCorner({100, 100}, {40, 70}, 1.0, big), {40, 40, 60, 60}, "square grows to the larger side");
    const QRectF wide = geometry::resizeCorner({10, 10}, {900, 900}, 16.0 / 9.0, QRectF(0, 0, 1000, 500));
    EXPECT_NEAR(wide.width(), 490 * 16.0 / 9.0, 1e-9);
    EXPECT_NEAR(wide.height(), 490, 1e-9);
}

TEST(CaptureRegionGeometry, ResizeEdge)
{
    const QRectF bounds(0, 0, 1000, 1000);
    expectRect(geometry::resizeEdge(5, {100, 100, 200, 100}, {150, 50}, std::nullopt, bounds), {100, 50, 200, 50},
               "bottom edge dragged above the top flips");
    expectRect(geometry::resizeEdge(3, {100, 100, 200, 100}, {500, 900}, std::nullopt, bounds), {100, 100, 400, 100},
               "right edge keeps the height");
    expectRect(geometry::resizeEdge(7, {100, 100, 200, 100}, {50, 0}, std::nullopt, bounds), {50, 100, 250, 100},
               "left edge keeps the right");
    // Centre line x = 100: at most 200 wide, so at 2:1 at most 100 high.
    expectRect(geometry::resizeEdge(5, {50, 100, 100, 50}, {80, 600}, 2.0, bounds), {0, 100, 200, 100},
               "ratio capped by the nearer side");
    expectRect(geometry::resizeEdge(1, {400, 400, 200, 100}, {0, 300}, 2.0, bounds), {300, 300, 400, 200},
               "top edge with ratio stays centred");
}

// Shift on a zero-sized region gives 0 or ∞ as its proportions: free instead
// of a 0/0 region.
TEST(CaptureRegionGeometry, UnusableRatiosAreFree)
{
    const QRectF bounds(0, 0, 1000, 1000);
    for (double ratio : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        expectRect(geometry::resizeCorner({100, 100}, {300, 150}, ratio, bounds), {100, 100, 200, 50}, "corner");
        expectRect(geometry::resizeEdge(5, {100, 100, 0, 100}, {100, 400}, ratio, bounds), {100, 100, 0, 300}, "edge");
    }
}

TEST(CaptureRegionGeometry, SeededRatioDragsStayInBoundsAndKeepTheRatio)
{
    QRandomGenerator random(20261212);
    const double ratios[] = {16.0 / 9.0, 4.0 / 3.0, 1.0, 9.0 / 16.0, 2.35};
    for (int i = 0; i < 10'000; ++i) {
        const QRectF bounds(0, 0, 200 + random.bounded(3000), 200 + random.bounded(2000));
        const auto inside = [&] {
            return QPointF(random.bounded(bounds.width()), random.bounded(bounds.height()));
        };
        const double ratio = ratios[random.bounded(5)];
        QRectF result;
        if (i % 2 == 0) {
            // The pointer may leave the canvas; the anchor never does.
            const QPointF pointer(random.bounded(bounds.width() * 3) - bounds.width(),
                                  random.bounded(bounds.height() * 3) - bounds.height());
            result = geometry::resizeCorner(inside(), pointer, ratio, bounds);
        } else {
            const QPointF a = inside();
            const QPointF b = inside();
            const QRectF start = QRectF(a, b).normalized();
            result = geometry::resizeEdge(1 + 2 * int(random.bounded(4)), start, inside(), ratio, bounds);
        }
        ASSERT_GE(result.left(), -1e-9) << i;
        ASSERT_GE(result.top(), -1e-9) << i;
        ASSERT_LE(result.right(), bounds.right() + 1e-9) << i;
        ASSERT_LE(result.bottom(), bounds.bottom() + 1e-9) << i;
        ASSERT_TRUE(std::isfinite(result.width()) && std::isfinite(result.height())) << i;
        if (result.height() > 1e-6) {
            ASSERT_NEAR(result.width() / result.height(), ratio, 1e-9 * ratio) << i;
        }
    }
}
