#include "render/motion/LoupeGeometry.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

const QRectF frame(0, 0, 1920, 1080);

} // namespace

TEST(LoupeGeometry, DefaultsInAFullHdFrame)
{
    const LoupeGeometry lens(LoupeOptions{}, frame, {960, 540}, 1);
    EXPECT_NEAR(lens.bounds.height(), 302.4, 1e-9);
    EXPECT_NEAR(lens.bounds.width(), 302.4, 1e-9);
    EXPECT_EQ(lens.bounds.center(), QPointF(960, 540));
    EXPECT_EQ(lens.scale, 2);
    EXPECT_EQ(lens.transform.map(QPointF(960, 540)), QPointF(960, 540));
    EXPECT_NEAR(LoupeGeometry(LoupeOptions{}, frame, {960, 540}, 0).bounds.height(), 0.6 * 302.4, 1e-9);

    LoupeOptions rounded;
    rounded.shape = LoupeOptions::Shape::rounded;
    rounded.size = 0.45;
    EXPECT_NEAR(LoupeGeometry(rounded, QRectF(0, 0, 500, 1000), {250, 500}, 1).bounds.width(), 1.25 * 225, 1e-9);
    EXPECT_NEAR(LoupeGeometry(rounded, QRectF(0, 0, 1000, 2000), {0, 0}, 1).bounds.width(), 562.5, 1e-9);
}

TEST(LoupeGeometry, OptionsAreUsedWithinTheirRanges)
{
    const struct {
        double size;
        double magnification;
        double height;
        double scale;
    } cases[] = {{0.9, 1, 0.45 * 1080, 1.5}, {0.05, 8, 0.15 * 1080, 4}, {0.3, 2.5, 0.3 * 1080, 2.5}};
    for (const auto& c : cases) {
        LoupeOptions options;
        options.size = c.size;
        options.magnification = c.magnification;
        const LoupeGeometry lens(options, frame, {960, 540}, 1);
        EXPECT_NEAR(lens.bounds.height(), c.height, 1e-9) << c.size;
        EXPECT_EQ(lens.scale, c.scale) << c.magnification;
    }
}

TEST(LoupeGeometry, LensAndSourceWindowStayInsideTheFrame)
{
    for (const QPointF corner : {QPointF(0, 0), QPointF(1920, 1080), QPointF(-500, 2000)}) {
        LoupeOptions options;
        options.magnification = 1.5;
        const LoupeGeometry lens(options, frame, corner, 1);
        EXPECT_TRUE(frame.contains(lens.bounds)) << corner.x();
        // The magnified window, mapped back, lies in the frame.
        const QRectF source = lens.transform.inverted().mapRect(lens.bounds);
        EXPECT_GE(source.left(), -1e-9);
        EXPECT_GE(source.top(), -1e-9);
        EXPECT_LE(source.right(), 1920 + 1e-9);
        EXPECT_LE(source.bottom(), 1080 + 1e-9);
    }
    const LoupeGeometry atCorner(LoupeOptions{}, frame, {0, 0}, 1);
    EXPECT_EQ(atCorner.bounds.topLeft(), QPointF(0, 0));
    // The source point lands on the lens centre once both are inside.
    EXPECT_EQ(atCorner.transform.map(QPointF(302.4 / 4, 302.4 / 4)), atCorner.bounds.center());
}

TEST(LoupeGeometry, HitTestFollowsTheShape)
{
    const LoupeGeometry lens(LoupeOptions{}, frame, {960, 540}, 1);
    const double r = 151.2;
    EXPECT_TRUE(lens.contains({960, 540}, false));
    EXPECT_TRUE(lens.contains({960 + r - 0.01, 540}, false));
    // The bounds' corner lies outside the circle but inside the rounded square.
    const QPointF nearCorner(960 + r - 10, 540 + r - 10);
    EXPECT_FALSE(lens.contains(nearCorner, false));
    EXPECT_TRUE(lens.contains({960 + r - 30, 540 + r - 30}, true));
    EXPECT_FALSE(lens.contains({960 + r - 2, 540 + r - 2}, true));
    EXPECT_FALSE(lens.contains({960 + r + 1, 540}, true));
}
