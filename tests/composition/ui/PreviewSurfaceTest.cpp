#include "composition/ui/PreviewSurface.h"

#include "composition/playback/PreviewPlayer.h"
#include "composition/ui/ChangedRows.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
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

QImage withBand(int top, int bottom, QColor colour = Qt::blue)
{
    QImage image = wide();
    QPainter(&image).fillRect(QRect(10, top, 20, bottom - top + 1), colour);
    return image;
}

TEST(ChangedRows, FindsTheFirstAndLastRowThatDiffer)
{
    const QImage still = wide();
    struct Case {
        const char* name;
        QImage before;
        QImage after;
        std::optional<ChangedRows> expected;
    };
    const QList<Case> cases{
        {"equal pixels", still, wide(), std::nullopt},
        {"the same picture", still, still, std::nullopt},
        {"one row", still, withBand(40, 40), ChangedRows{40, 40}},
        {"a band", withBand(20, 30), withBand(25, 50), ChangedRows{20, 50}},
        {"first and last rows", withBand(0, 0), withBand(89, 89), ChangedRows{0, 89}},
        {"no picture before", QImage(), still, ChangedRows{0, 89}},
        {"another size", still.scaled(80, 45), still, ChangedRows{0, 89}},
        {"another format", still.convertToFormat(QImage::Format_ARGB32), still, ChangedRows{0, 89}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changedRows(c.before, c.after), c.expected);
    }
}

// What the surface was asked to repaint.
struct PaintedRegions : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A frame that differs in a band repaints that band (a row more each side),
// an equal one nothing, one of another size everything.
TEST(PreviewSurface, RepaintsOnlyTheRowsInWhichTheFrameChanged)
{
    StillPlayer player;
    player.image = wide();
    PreviewSurface surface;
    surface.resize(400, 300);
    surface.setPlayer(&player);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    emit player.imageChanged();
    PaintedRegions paints;
    surface.installEventFilter(&paints);
    QCoreApplication::processEvents();

    const auto paintedAfter = [&](QImage next) {
        paints.painted = QRegion();
        player.image = std::move(next);
        emit player.imageChanged();
        QCoreApplication::processEvents();
        return paints.painted.boundingRect();
    };
    // 90 rows over 225 px: 2.5 px a row from y 37.5.
    EXPECT_EQ(paintedAfter(withBand(40, 49)), QRect(0, 135, 400, 30));
    EXPECT_EQ(paintedAfter(withBand(40, 49)), QRect());
    EXPECT_EQ(paintedAfter(wide().scaled(320, 180)), surface.rect());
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
