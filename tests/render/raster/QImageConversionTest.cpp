#include "render/raster/QImageConversion.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

// Widths whose rows are padded (3), fill whole SIMD lanes (64) or leave a
// remainder (67); enough rows that the swap runs in several bands.
TEST(QImageConversion, NativeImageKeepsEveryPremultipliedPixel)
{
    for (const int width : {1, 3, 64, 67}) {
        const Image source = randomImage(width, 70, unsigned(width));
        const QImage expected = toQImage(source.view()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage native = intoNativeQImage(source.clone());
        EXPECT_EQ(native.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(native, expected) << width;
    }
    EXPECT_TRUE(intoNativeQImage(Image()).isNull());
}
