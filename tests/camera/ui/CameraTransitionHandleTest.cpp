#include "camera/ui/CameraTransitionHandle.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// A pointer event at a global x (whole pixels: the application rounds
// pointer positions for widgets); the grip's own coordinates follow from
// where it stands now, as they would under a moving pointer.
void pointer(QWidget* grip, QEvent::Type type, double globalX, Qt::MouseButtons buttons)
{
    const QPointF global(globalX, 20);
    const QPointF local = global - QPointF(grip->mapToGlobal(QPoint(0, 0)));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(grip, &event);
}

} // namespace

TEST(CameraTransitionHandle, ADragReportsItsDistanceOnceAndTheGripReturns)
{
    struct Case {
        const char* name;
        std::vector<double> moves;
        std::vector<double> resized;
    };
    const Case cases[] = {
        {"30 to the right", {10, 20, 30}, {30}},
        {"back and to the left", {15, -12}, {-12}},
        {"one pixel is a drag", {1}, {1}},
        {"no movement", {0}, {}},
    };
    for (const Case& c : cases) {
        QWidget lane;
        lane.resize(400, 40);
        std::vector<double> resized;
        auto* grip = new CameraTransitionHandle(40, [&resized](double t) { resized.push_back(t); }, &lane);
        grip->move(100, 0);
        lane.show();
        const double start = grip->mapToGlobal(QPoint(4, 0)).x();
        pointer(grip, QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (const double dx : c.moves) {
            pointer(grip, QEvent::MouseMove, start + dx, Qt::LeftButton);
            if (std::abs(dx) >= 1) {
                EXPECT_EQ(grip->x(), 100 + std::lround(dx)) << c.name << ": follows the pointer";
            }
        }
        pointer(grip, QEvent::MouseButtonRelease, start + c.moves.back(), Qt::NoButton);
        EXPECT_EQ(resized, c.resized) << c.name;
        EXPECT_EQ(grip->x(), 100) << c.name << ": back where the lane put it";
    }
}

TEST(CameraTransitionHandle, IsNinePixelsWideAndNamed)
{
    CameraTransitionHandle grip(28, {});
    EXPECT_EQ(grip.size(), QSize(9, 28));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&grip);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("Übergangsdauer"));
    QImage image(grip.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    grip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(qAlpha(image.pixel(4, 14)), 200) << "the capsule in the middle";
    EXPECT_EQ(qAlpha(image.pixel(0, 14)), 0);
    EXPECT_EQ(qAlpha(image.pixel(4, 2)), 0);
}
