#include "export/ui/ReelPreviewViews.h"

#include "editor/session/SessionFixture.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

TEST(ReelPreviewViews, ThePickerChoosesThePlatformAndTheOverlayNamesItself)
{
    SessionRig rig;
    ReelPreviewPicker picker(*rig);
    QStringList items;
    for (int i = 0; i < picker.count(); ++i)
        items.append(picker.itemText(i));
    EXPECT_EQ(items, (QStringList{"Aus", "Instagram Reels", "TikTok", "YouTube Shorts"}));
    EXPECT_EQ(picker.accessibleName(), "Plattform-Vorschau");
    EXPECT_EQ(picker.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(picker.currentIndex(), 0);

    emit picker.activated(2);
    EXPECT_EQ(rig->reelPlatform(), SafeZones::Platform::tiktok);
    rig->setReelPlatform(SafeZones::Platform::shorts);
    EXPECT_EQ(picker.currentText(), "YouTube Shorts");
    emit picker.activated(0);
    EXPECT_FALSE(rig->reelPlatform());

    // Without a player item nothing is warned.
    rig->setReelPlatform(SafeZones::Platform::reels);
    ReelPreviewOverlay overlay(*rig);
    overlay.resize(400, 800);
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(overlay.warnings().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&overlay)->text(QAccessible::Name), "Plattform-Vorschau");
    // The chrome is drawn over the video: the shaded top zone darkens the picture.
    QImage picture(400, 800, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    rig->setVideoSize(QSizeF(1080, 1920));
    overlay.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(qGray(picture.pixel(200, 5)), 255) << "above the video";
    EXPECT_LT(qGray(picture.pixel(200, 60)), 230);
    EXPECT_EQ(qGray(picture.pixel(200, 400)), 255);
}

} // namespace
} // namespace vido::test
