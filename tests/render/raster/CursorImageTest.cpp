#include "render/raster/CursorImage.h"

#include "RasterTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vido;
using test::redPng;

namespace {

TEST(CursorImage, DecodesCursorsAndRefusesWhatIsNoneOrTooLarge)
{
    const std::optional<Image> cursor = decodeCursorImage(redPng(32, 48));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->width(), 32);
    EXPECT_EQ(cursor->height(), 48);
    EXPECT_TRUE(decodeCursorImage(redPng(largestCursorSide, 1)));

    QFile huge(VIDO_TEST_DATA "/huge-cursor.png"); // declares 30000 × 30000 in 312 bytes
    ASSERT_TRUE(huge.open(QIODevice::ReadOnly));
    for (const QByteArray& refused : {redPng(largestCursorSide + 1, 1), redPng(1, largestCursorSide + 1), huge.readAll(),
                                      QByteArray("not an image"), QByteArray()})
        EXPECT_FALSE(decodeCursorImage(refused));
}

} // namespace
