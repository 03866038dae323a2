#include "ui/kit/SelectableLabel.h"

#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace vido {
namespace {

// Its height follows the text and the font, though kept between asks.
TEST(SelectableLabel, TheHeightFollowsTheTextAndTheFont)
{
    SelectableLabel label(QStringLiteral("Eine Zeile"));
    const int one = label.heightForWidth(200);
    EXPECT_EQ(label.heightForWidth(200), one);
    label.setText(QStringLiteral("Eine Zeile\nZwei\nDrei\nVier"));
    const int four = label.heightForWidth(200);
    EXPECT_GT(four, 3 * one);
    QFont large = label.font();
    large.setPointSizeF(large.pointSizeF() * 2);
    label.setFont(large);
    EXPECT_GT(label.heightForWidth(200), four);
}

// The pointer turns selection on; leaving keeps it only with text selected.
TEST(SelectableLabel, SelectsUnderThePointerAndKeepsASelection)
{
    SelectableLabel label(QStringLiteral("0:00 Einleitung\n0:40 Mitte"));
    label.resize(200, 60);
    label.show();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.textInteractionFlags(), Qt::NoTextInteraction);
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.textInteractionFlags(), Qt::TextSelectableByMouse);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.textInteractionFlags(), Qt::NoTextInteraction);

    QCoreApplication::sendEvent(&label, &enter);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(1, 4));
    QTest::mouseMove(&label, QPoint(150, 40));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 40));
    ASSERT_TRUE(label.hasSelectedText());
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.textInteractionFlags(), Qt::TextSelectableByMouse);
    EXPECT_TRUE(label.hasSelectedText());
}

} // namespace
} // namespace vido
