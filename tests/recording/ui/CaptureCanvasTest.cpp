#include "recording/ui/CaptureCanvas.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vido;
using Mode = CaptureOverlay::Mode;

namespace {

struct Canvas {
    const CaptureDisplay display{QStringLiteral("screen"), QRect(0, 0, 1280, 800)};
    CaptureCanvas canvas;
    QList<Mode> modeRequests;
    QList<std::pair<CaptureOverlay::Selection::Kind, bool>> answers;

    explicit Canvas(Mode mode) : canvas(CaptureCanvasModel(display, {}, mode, QSizeF(1280, 800)), QImage())
    {
        canvas.resize(1280, 800);
        canvas.select = [this](const CaptureOverlay::Selection& s, bool start) { answers.append({s.kind, start}); };
        canvas.changeMode = [this](Mode m) {
            modeRequests.append(m);
            canvas.setMode(m);
        };
        canvas.show();
    }
};

} // namespace

TEST(CaptureCanvas, ToolbarControlsTakeNoFocusAndFollowTheMode)
{
    Canvas c(Mode::display);
    for (QWidget* control : c.canvas.toolbar()->findChildren<QWidget*>())
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << control->metaObject()->className();
    EXPECT_TRUE(c.canvas.ratios()->isHidden());
    EXPECT_TRUE(c.canvas.confirmButton()->isEnabled());
    const QRect bar = c.canvas.toolbar()->geometry();
    EXPECT_EQ(bar.bottom() + 1, 800 - 72);
    EXPECT_NEAR(bar.center().x(), 640, 1);

    QTest::mouseClick(c.canvas.modes()->button(int(Mode::region)), Qt::LeftButton);
    EXPECT_EQ(c.modeRequests, QList<Mode>{Mode::region});
    EXPECT_FALSE(c.canvas.ratios()->isHidden());
    EXPECT_FALSE(c.canvas.confirmButton()->isEnabled());
    EXPECT_EQ(c.canvas.instruction()->text(), "Ziehen zum Anpassen · Umschalt hält das Verhältnis · Leertaste startet");
}

TEST(CaptureCanvas, DragSpaceAndEscapeAnswer)
{
    Canvas c(Mode::region);
    QTest::mousePress(&c.canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&c.canvas, QPoint(300, 250));
    QTest::mouseRelease(&c.canvas, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(c.canvas.model().region(), QRectF(100, 100, 200, 150));
    EXPECT_TRUE(c.canvas.recordButton()->isEnabled());
    QTest::keyClick(&c.canvas, Qt::Key_Space);
    QTest::keyClick(&c.canvas, Qt::Key_Escape);
    using Kind = CaptureOverlay::Selection::Kind;
    EXPECT_EQ(c.answers, (QList<std::pair<Kind, bool>>{{Kind::display, true}, {Kind::cancelled, false}}));
    c.canvas.systemPicker();
    EXPECT_EQ(c.answers.last().first, Kind::system);
}
