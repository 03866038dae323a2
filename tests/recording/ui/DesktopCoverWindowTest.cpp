#include "recording/ui/DesktopCoverWindow.h"

#include "support/capture/FakeCaptureService.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace vido::test {
namespace {

TEST(DesktopCoverWindow, CoversTheDisplayWithItsPictureOrTheFallbackColour)
{
    FakeCaptureService capture;
    capture.content.displays = {CaptureDisplay{"left", QRect(0, 0, 320, 200)}, CaptureDisplay{"right", QRect(320, 0, 160, 100)}};
    QList<QRect> asked;
    QImage picture(160, 100, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    DesktopCoverWindow cover(capture, [&](QRect area) {
        asked.append(area);
        return area.x() == 320 ? picture : QImage();
    });

    cover.show("elsewhere");
    EXPECT_EQ(cover.window(), nullptr);
    EXPECT_TRUE(cover.windowNumbers().isEmpty());

    cover.show("left");
    ASSERT_NE(cover.window(), nullptr);
    QWidget* first = cover.window();
    EXPECT_EQ(first->geometry(), QRect(0, 0, 320, 200));
    EXPECT_EQ(first->windowTitle(), "BRISKTALLOW Desktop");
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(first->grab().toImage().pixel(100, 100), qRgb(26, 28, 38));
    EXPECT_EQ(cover.windowNumbers(), QSet<uint32_t>{uint32_t(first->winId())});

    // A second display replaces the first cover.
    cover.show("right");
    ASSERT_NE(cover.window(), nullptr);
    EXPECT_EQ(cover.window()->geometry(), QRect(320, 0, 160, 100));
    EXPECT_EQ(cover.window()->grab().toImage().pixel(80, 50), qRgb(200, 10, 10));
    int covers = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        covers += widget->windowTitle() == "BRISKTALLOW Desktop";
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(asked, (QList<QRect>{QRect(0, 0, 320, 200), QRect(320, 0, 160, 100)}));

    cover.hide();
    EXPECT_EQ(cover.window(), nullptr);
    EXPECT_TRUE(cover.windowNumbers().isEmpty());
}

} // namespace
} // namespace vido::test
