#include "export/types/SafeZones.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::SafeZones;

namespace {

void expectNear(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

} // namespace

TEST(SafeZones, PortraitFramesGetEachSidesWidestZoneOthersTheMargin)
{
    const Insets widest{0.14, 0.19, 0.35, 0.08};
    const Insets margin{0.07, 0.07, 0.07, 0.07};
    struct Case {
        QRectF frame;
        Insets expected;
    };
    const Case cases[] = {
        {{0, 0, 1080, 1920}, widest},
        {{0, 0, 1080, 1350}, widest},
        {{0, 0, 1080, 1080}, margin},
        {{0, 0, 1920, 1080}, margin},
        // Height floored at 1: the width alone is the ratio.
        {{0, 0, 0.8, 0}, widest},
        {{0, 0, 0.8, -5}, widest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combinedInsets(c.frame), c.expected) << c.frame.width() << "x" << c.frame.height();

    const QRectF safe = combinedInsets({0, 0, 1080, 1920}).safeRect({0, 0, 1080, 1920});
    expectNear(safe, {86.4, 672, 788.4, 979.2});
}

TEST(SafeZones, PortraitTestIsStrictAtTheTolerance)
{
    EXPECT_TRUE(isPortraitAspect(0.5625));
    EXPECT_TRUE(isPortraitAspect(0.8 - 0.0099));
    EXPECT_TRUE(isPortraitAspect(0.5625 + 0.0099));
    // 0.5725 − 0.5625 and 0.8 − 0.79 both land at or just above 0.01 in doubles.
    EXPECT_FALSE(isPortraitAspect(0.5725));
    EXPECT_FALSE(isPortraitAspect(0.79));
    EXPECT_FALSE(isPortraitAspect(1));
}

TEST(SafeZones, ZonesTileTheRectAroundTheSafeRectKeepingItsOrigin)
{
    const QRectF frame(100, 50, 1080, 1920);
    const Insets zones = insets(Platform::tiktok);
    const QRectF safe = zones.safeRect(frame);
    const QList<QRectF> rects = zones.zoneRects(frame);
    ASSERT_EQ(rects.size(), 4);
    expectNear(rects[0], {100, 50, 1080, 0.31 * 1920});
    expectNear(rects[1], {100, 50 + (1 - 0.12) * 1920, 1080, 0.12 * 1920});
    expectNear(rects[2], {100, safe.top(), 0.07 * 1080, safe.height()});
    expectNear(rects[3], {safe.right(), safe.top(), 0.17 * 1080, safe.height()});

    double area = safe.width() * safe.height();
    for (const QRectF& r : rects) {
        area += r.width() * r.height();
        EXPECT_FALSE(r.intersects(safe));
        for (const QRectF& other : rects)
            EXPECT_TRUE(&r == &other || !r.intersects(other));
    }
    EXPECT_NEAR(area, frame.width() * frame.height(), 1e-6);
}

TEST(SafeZones, PlatformsByExactRawValue)
{
    EXPECT_EQ(allPlatforms(), (QList<Platform>{Platform::reels, Platform::tiktok, Platform::shorts}));
    EXPECT_EQ(platformFromRaw("reels"), Platform::reels);
    EXPECT_EQ(platformFromRaw("Reels"), std::nullopt);
    EXPECT_EQ(title(Platform::shorts), "YouTube Shorts");
    EXPECT_EQ(rawValue(Platform::tiktok), "tiktok");
}
