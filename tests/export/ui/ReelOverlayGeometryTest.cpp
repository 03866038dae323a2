#include "export/ui/ReelOverlayGeometry.h"

#include <gtest/gtest.h>

namespace vido {
// Named, so its using-directive stays with this file in a batch of sources.
namespace ReelOverlayGeometryTest {

using namespace ReelOverlayGeometry;
using SafeZones::Platform;

TEST(ReelOverlayGeometry, ThePortraitVideoFitsCentredInTheView)
{
    EXPECT_EQ(videoRect(1080.0 / 1920, QRectF(0, 0, 400, 800)), QRectF(0, 44.4444444444444, 400, 711.1111111111111));
    EXPECT_EQ(videoRect(0.8, QRectF(0, 0, 800, 400)), QRectF(240, 0, 320, 400));
    EXPECT_TRUE(videoRect(0.5625, QRectF(0, 0, 0, 400)).isEmpty());
}

TEST(ReelOverlayGeometry, WarningsFollowTheItemsOrderAndSpareTheEdge)
{
    const QSizeF frame(1080, 1920);
    const QRectF safe = SafeZones::insets(Platform::reels).safeRect(QRectF(QPointF(0, 0), frame));
    const QRectF inside = safe.adjusted(10, 10, -10, -10);
    const QRectF bottom(safe.left(), 0, 200, 100);
    struct Case {
        const char* name;
        QList<Item> items;
        QString text;
    };
    const QList<Case> cases{
        {"nothing shown", {{"Untertitel", std::nullopt}, {"Kamera", std::nullopt}}, ""},
        {"all inside", {{"Untertitel", inside}, {"Kamera", inside}}, ""},
        {"exactly on the edge", {{"Untertitel", safe}}, ""},
        {"two reach in", {{"Untertitel", bottom}, {"Kamera", bottom}, {"Tastenanzeige", inside}},
         "In einer Bedienzone: Untertitel und Kamera"},
        {"all three", {{"Untertitel", bottom}, {"Kamera", bottom}, {"Tastenanzeige", bottom}},
         "In einer Bedienzone: Untertitel, Kamera und Tastenanzeige"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(warningText(warnedLabels(Platform::reels, frame, c.items)), c.text) << c.name;
}

TEST(ReelOverlayGeometry, ChromeFollowsThePlatformsZones)
{
    const QSizeF video(400, 711.11);
    for (const Platform platform : SafeZones::allPlatforms()) {
        const Chrome drawn = chrome(platform, video);
        const SafeZones::Insets insets = SafeZones::insets(platform);
        EXPECT_NEAR(drawn.safe.top(), insets.top * video.height(), 1e-6);
        EXPECT_NEAR(drawn.safe.bottom(), video.height() * (1 - insets.bottom), 1e-6);
        EXPECT_NEAR(drawn.chevron.y(), insets.top * video.height() / 2, 1e-6);
        EXPECT_NEAR(drawn.fontSize, 26, 1e-9);
        EXPECT_FALSE(drawn.zones.isEmpty());
    }
}

} // namespace ReelOverlayGeometryTest
} // namespace vido
