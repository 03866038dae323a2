#include "render/raster/Compositing.h"
#include "render/motion/LoupeShadow.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

// A 200 × 100 frame, the lens a 60-pixel square at pixels (40, 20).
const QRectF smallFrame(0, 0, 200, 100);
const QRectF bounds(40, 20, 60, 60); // image space: pixel rows 20 … 80 as well

Image solid(int width, int height, Rgba8 colour)
{
    Image image(width, height);
    fill(image.view(), colour);
    return image;
}

constexpr Rgba8 content{10, 200, 30, 255};

} // namespace

TEST(LoupeShadow, StampsAreDrawnOncePerShape)
{
    const LoupeShadow::Stamps& table = LoupeShadow::stamps();
    EXPECT_EQ(&table, &LoupeShadow::stamps());
    EXPECT_EQ(table[LoupeOptions::Shape::circle].reference, QRectF(0, 0, 384, 384));
    EXPECT_EQ(table[LoupeOptions::Shape::rounded].extent, QRectF(-55, -55, 590, 494));
    const Image& circle = table[LoupeOptions::Shape::circle].image;
    ASSERT_EQ(circle.width(), 494);
    ASSERT_EQ(circle.height(), 494);
    // The shadow falls below the lens, and is soft but present at its edge.
    EXPECT_GT(circle.pixel(247, 494 - 50).a, circle.pixel(247, 50).a);
    EXPECT_GT(circle.pixel(247, 247).a, 150);
    EXPECT_EQ(circle.pixel(0, 0).a, 0);
    EXPECT_EQ(circle.pixel(247, 247).r, 0) << "black";
}

TEST(LoupeShadow, LensIsTheContentCutToItsShapeInsideTheBorder)
{
    const Image magnified = solid(200, 100, content);
    LoupeOptions options;
    options.border = 0;
    const PlacedImage plain = LoupeShadow::lens(magnified.view(), bounds, options, 30, 1, smallFrame);
    ASSERT_EQ(plain.rect(), QRect(40, 20, 60, 60));
    EXPECT_EQ(plain.image.pixel(30, 30), content);
    EXPECT_EQ(plain.image.pixel(1, 1).a, 0) << "outside the circle";
    EXPECT_EQ(plain.image.pixel(30, 1), content) << "no ring without a border";

    // A border of 1000 points is limited to one eighth of the lens width: 7.5 px.
    options.border = 1000;
    options.color = {1, 0, 0};
    const PlacedImage ringed = LoupeShadow::lens(magnified.view(), bounds, options, 0, 1, smallFrame);
    EXPECT_EQ(ringed.image.pixel(3, 30), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(ringed.image.pixel(9, 30), content);
    EXPECT_EQ(ringed.image.pixel(30, 30), content);

    // 3 points in a 100-pixel-high frame: no pixel is wholly border.
    options.border = 3;
    const PlacedImage thin = LoupeShadow::lens(magnified.view(), bounds, options, 0, 0.5, smallFrame);
    EXPECT_EQ(thin.image.pixel(30, 30).a, 128);
    EXPECT_LT(thin.image.pixel(0, 30).r, 128);

    // A lens in the upper part of image space lands in the upper pixel rows.
    const PlacedImage high = LoupeShadow::lens(magnified.view(), QRectF(0, 70, 20, 30), options, 0, 1, smallFrame);
    EXPECT_EQ(high.rect(), QRect(0, 0, 20, 30));
    EXPECT_TRUE(LoupeShadow::lens(magnified.view(), QRectF(300, 0, 20, 20), options, 0, 1, smallFrame).image.isNull());
}

TEST(LoupeShadow, ShadowStrengthScalesTheStampUpTo0point9)
{
    const auto shadowed = [&](double opacity) {
        Image frameImage = solid(200, 100, {255, 255, 255, 255});
        LoupeShadow::apply(frameImage.view(), LoupeOptions::Shape::rounded, bounds, opacity);
        return frameImage;
    };
    const Image none = shadowed(0);
    EXPECT_EQ(none.pixel(70, 85), (Rgba8{255, 255, 255, 255}));
    const Image half = shadowed(0.45);
    const Image full = shadowed(0.9);
    const Image more = shadowed(1);
    // Below the lens the shadow darkens the frame; 0.9 and above are the same.
    EXPECT_LT(full.pixel(70, 82).r, half.pixel(70, 82).r);
    EXPECT_LT(half.pixel(70, 82).r, 255);
    EXPECT_EQ(full.pixel(70, 82), more.pixel(70, 82));
    EXPECT_LT(full.pixel(70, 82).r, full.pixel(70, 17).r) << "falls downwards";
    EXPECT_EQ(full.pixel(199, 0), (Rgba8{255, 255, 255, 255}));
}
