#include "composition/ui/PreviewSurface.h"

#include "composition/playback/PreviewPlayer.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace vido {
namespace {

// A player that only shows one picture.
class StillPlayer : public PreviewPlayer {
public:
    QImage image;

    std::shared_ptr<PlayerItem> currentItem() const override { return nullptr; }
    void replaceCurrentItem(std::shared_ptr<PlayerItem>) override { }
    float rate() const override { return 0; }
    void setRate(float) override { }
    double currentTime() const override { return 0; }
    void seek(double, std::function<void(bool)>) override { }
    bool canStep(int) const override { return false; }
    void step(int) override { }
    int addPeriodicTimeObserver(double, TimeObserver) override { return 0; }
    void removeTimeObserver(int) override { }
    QImage currentImage() const override { return image; }
};

QImage wide()
{
    QImage image(160, 90, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::red);
    return image;
}

// The surface is 400 × 300: a 16:9 frame fills the width, 225 px high, with bars above and below.
void expectLetterboxed(const QImage& shot)
{
    ASSERT_FALSE(shot.isNull());
    const double scale = shot.width() / 400.0;
    const auto at = [&](int x, int y) { return shot.pixelColor(int(x * scale), int(y * scale)); };
    EXPECT_EQ(at(200, 150), QColor(Qt::red));
    EXPECT_EQ(at(2, 150), QColor(Qt::red));
    EXPECT_EQ(at(200, 20), QColor(Qt::black));
    EXPECT_EQ(at(200, 280), QColor(Qt::black));
}

TEST(PreviewSurface, DrawsTheFrameAspectFitBetweenBlackBars)
{
    StillPlayer player;
    PreviewSurface surface;
    surface.resize(400, 300);
    EXPECT_EQ(surface.grab().toImage().pixelColor(200, 150), QColor(Qt::black)); // no player yet
    surface.setPlayer(&player);
    player.image = wide();
    emit player.imageChanged();
    EXPECT_EQ(surface.frameRect(), QRectF(0, 37.5, 400, 225));
    expectLetterboxed(surface.grab().toImage());
}

TEST(PreviewSurface, OnTheDisplay)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on the X display";
    StillPlayer player;
    player.image = wide();
    PreviewSurface surface;
    surface.setWindowFlags(Qt::FramelessWindowHint);
    surface.setGeometry(0, 0, 400, 300);
    surface.setPlayer(&player);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    QTest::qWait(100);
    expectLetterboxed(surface.screen()->grabWindow(surface.winId()).toImage());
}

} // namespace
} // namespace vido
