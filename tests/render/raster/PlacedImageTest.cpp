#include "render/raster/PlacedImage.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

TEST(PlacedImage, CoversTheWholePixelsOfTheMovedExtent)
{
    const Image sprite = randomImage(32, 40, 40);
    // A pointer sprite drawn at three times its point size, shown at 1.3 points per pixel.
    const ScaleTranslate map{1.3 / 3, 1.3 / 3, 100.25, 50.6};
    const PlacedImage placed = placeImage(sprite.view(), map);
    EXPECT_EQ(placed.origin, QPoint(100, 50));
    EXPECT_EQ(placed.image.width(), int(std::ceil(100.25 + 32 * 1.3 / 3)) - 100);
    EXPECT_EQ(placed.image.height(), int(std::ceil(50.6 + 40 * 1.3 / 3)) - 50);
    Image direct(placed.image.width(), placed.image.height());
    resample(sprite.view(), direct.view(), {map.scaleX, map.scaleY, 0.25, 0.6}, EdgeMode::Transparent);
    EXPECT_TRUE(matches(placed.image.view(), referenceOf(direct.view()), 0));

    EXPECT_TRUE(placeImage(sprite.view(), {0, 1, 0, 0}).image.isNull());
    EXPECT_TRUE(placeImage(sprite.view(), {1, 1, 1e300, 0}).image.isNull());
}

TEST(PlacedImage, CompositesOnlyInsideTheClipAndTheFrame)
{
    PlacedImage placed{Image(4, 4), QPoint(-1, 2)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            placed.image.pixel(x, y) = {255, 0, 0, 255};
    Image frame(6, 6, Image::Contents::Transparent);
    compositeOver(placed, frame.view(), QRect(0, 0, 6, 4), 0.5);
    EXPECT_EQ(frame.pixel(0, 2), (Rgba8{128, 0, 0, 128}));
    EXPECT_EQ(frame.pixel(2, 3), (Rgba8{128, 0, 0, 128}));
    EXPECT_EQ(frame.pixel(3, 3), Rgba8{}); // right of the image
    EXPECT_EQ(frame.pixel(1, 4), Rgba8{}); // below the clip
}
