#include "editor/inspectors/types/EditorTime.h"
#include "ui/kit/EditorScrubber.h"
#include "ui/kit/PlaybackProgressTrack.h"

#include <QAccessible>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace vido {
namespace {

TEST(PlaybackProgressTrackTest, FractionsOutsideTheRangeClampAndThePlayedPartEndsUnderThePlayhead)
{
    const double width = 214;
    struct Case {
        double fraction;
        double playheadX;
    };
    const Case cases[] = {{-0.5, 0}, {NAN, 0}, {0, 0}, {1, width - 14}, {1.7, width - 14}, {0.5, (width - 14) / 2}};
    for (const Case& c : cases) {
        const PlaybackProgressTrack::Layout at = PlaybackProgressTrack::layout(c.fraction, width);
        EXPECT_DOUBLE_EQ(at.playheadX, c.playheadX) << c.fraction;
        EXPECT_DOUBLE_EQ(at.playedWidth, c.playheadX + 7) << c.fraction;
    }
    // Narrower than the playhead: it stays at the left edge.
    EXPECT_DOUBLE_EQ(PlaybackProgressTrack::layout(0.8, 10).playheadX, 0);
}

TEST(EditorScrubberTest, ThePlayheadsCentreFollowsThePointer)
{
    struct Case {
        double x;
        double width;
        double fraction;
    };
    const Case cases[] = {
        {7, 214, 0},   {3, 214, 0},      {107, 214, 0.5}, {207, 214, 1}, {250, 214, 1},
        // Below one point of usable width the raw offset is the fraction.
        {7.5, 14.5, 0.5}, {20, 14.5, 1}, {2, 14.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(EditorScrubber::pointerFraction(c.x, c.width), c.fraction) << c.x << " in " << c.width;
}

TEST(EditorScrubberTest, TheHoverLabelStaysInsideTheBar)
{
    EXPECT_DOUBLE_EQ(EditorScrubber::hoverLabelX(0, 214), 0);
    EXPECT_DOUBLE_EQ(EditorScrubber::hoverLabelX(0.5, 214), 107 - 32);
    EXPECT_DOUBLE_EQ(EditorScrubber::hoverLabelX(1, 214), 214 - 64);
    EXPECT_DOUBLE_EQ(EditorScrubber::hoverLabelX(0.9, 40), 0);
}

TEST(EditorScrubberTest, ClicksSeekAtOnceAndHoveringOnlyShowsTheTime)
{
    // In a row of the bar's own height, as the trim controls place it.
    QWidget host;
    host.resize(300, 100);
    auto* row = new QWidget(&host);
    row->setGeometry(10, 50, 214, 28);
    auto* scrubber = new EditorScrubber(&formatEditorTime, row);
    scrubber->setGeometry(0, 0, 214, 28);
    QList<double> seeks;
    scrubber->setSeek([&](double t) { seeks.append(t); });
    host.show();

    struct Case {
        double duration;
        int x;
        double seeked;
    };
    for (const Case& c : {Case{10, 7, 0}, Case{10, 107, 5}, Case{10, 207, 10}, Case{0, 150, 0}}) {
        seeks.clear();
        scrubber->setDuration(c.duration);
        QTest::mouseClick(scrubber, Qt::LeftButton, {}, QPoint(c.x, 14));
        ASSERT_EQ(seeks.size(), 1) << c.x;
        EXPECT_DOUBLE_EQ(seeks.front(), c.seeked) << c.x;
    }

    seeks.clear();
    scrubber->setDuration(65);
    QTest::mouseMove(scrubber, QPoint(107, 14));
    EXPECT_TRUE(seeks.isEmpty());
    ASSERT_TRUE(scrubber->hover().has_value());
    EXPECT_EQ(scrubber->hoverText(), QStringLiteral("0:32.50"));
    auto* label = host.findChild<QWidget*>(QStringLiteral("scrubberHoverLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->mapTo(&host, QPoint(0, 0)), QPoint(10 + 107 - 32, 50 - 28));
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << "nothing of it is clipped";
    const QAccessibleInterface* readLabel = QAccessible::queryAccessibleInterface(label);
    EXPECT_TRUE(readLabel && readLabel->state().invisible) << "the bar reads the position, not the label";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(scrubber, &leave);
    EXPECT_FALSE(scrubber->hover().has_value());
    EXPECT_FALSE(label->isVisible());

    // Duration 0: the playhead stays at the start whatever the position.
    scrubber->setDuration(0);
    scrubber->setPosition(4);
    EXPECT_EQ(scrubber->findChild<PlaybackProgressTrack*>()->fraction(), 0);
}

TEST(EditorScrubberTest, AssistiveTechnologyAdjustsBySecondsWithinTheVideo)
{
    EditorScrubber scrubber(&formatEditorTime);
    QList<double> seeks;
    scrubber.setSeek([&](double t) { seeks.append(t); });
    scrubber.setDuration(10);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&scrubber);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Abspielposition"));
    EXPECT_EQ(element->childCount(), 0);
    ASSERT_NE(element->actionInterface(), nullptr);
    ASSERT_NE(element->valueInterface(), nullptr);

    scrubber.setPosition(9.5);
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("0:09.50"));
    element->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    scrubber.setPosition(0.4);
    element->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    scrubber.setPosition(3);
    element->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(seeks, (QList<double>{10, 0, 4}));
}

} // namespace
} // namespace vido
