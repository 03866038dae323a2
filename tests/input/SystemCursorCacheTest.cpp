#include "InputRecorderFakes.h"

#include "base/Sha256.h"


using namespace vido;

namespace {

CursorImage cursor(uint64_t serial, int w, int h, int hotX = 4, int hotY = 4)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 0, 128));
    return CursorImage{ serial, image, hotX, hotY };
}

} // namespace

TEST(SystemCursorCache, EncodesOnlyWhenTheCursorChanges)
{
    fakes::Cursor system;
    SystemCursorCache cache;
    EXPECT_EQ(cache.captureSystemCursor(system), std::nullopt); // the display cannot tell
    EXPECT_EQ(system.images, 0);

    system.current = cursor(1, 16, 16);
    const auto first = cache.captureSystemCursor(system);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(cache.captureSystemCursor(system), first);
    EXPECT_EQ(system.images, 1);
    EXPECT_EQ(first->second.width, 16);
    EXPECT_EQ(first->second.hotX, 4);
    // Three pixels per point, drawn smoothly.
    EXPECT_EQ(QImage::fromData(*first->second.png).size(), QSize(48, 48));
    EXPECT_TRUE(InputRecording::isValidCursorID(first->first));

    system.current = cursor(2, 600, 16);
    EXPECT_EQ(cache.captureSystemCursor(system), std::nullopt);
    EXPECT_EQ(cache.captureSystemCursor(system), std::nullopt);
    EXPECT_EQ(system.images, 2); // not tried again while it stays current

    system.current = cursor(3, 16, 16);
    EXPECT_EQ(cache.captureSystemCursor(system)->first, first->first); // same picture, same identifier
    system.current = cursor(4, 16, 16, 5, 4);
    EXPECT_NE(cache.captureSystemCursor(system)->first, first->first);
}

TEST(SystemCursorCache, IdentifierHashesThePngAndTheMetrics)
{
    const CursorSprite sprite{ QByteArray("png"), 17, 23, 4, 4.5 };
    EXPECT_EQ(SystemCursorCache::identifier(sprite), sha256Hex(QByteArray("png17.0,23.0,4.0,4.5")));
}
