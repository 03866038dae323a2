#include "annotations/ui/AnnotationLane.h"

#include "annotations/session/AnnotationSession.h"
#include "annotations/ui/AnnotationLaneBlockView.h"
#include "annotations/ui/AnnotationLaneLayout.h"
#include "annotations/ui/AnnotationUiFixture.h"
#include "render/timing/ProjectCursorTiming.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vido::test {
namespace {

using Kind = Annotation::Kind;

CursorTiming plainTiming(double length)
{
    EditingProject project;
    return cursorTiming(project, MediaTimeRange::fromSeconds(0, length));
}

TEST(AnnotationLaneLayout, BlocksArePlacedInSourceTimeWithATitleAndAtLeastAHandleWide)
{
    Annotation step = annotationAt(10, 2, Kind::step);
    step.number = 2;
    Annotation callout = annotationAt(20, 3, Kind::callout);
    callout.text = QStringLiteral("Hier klicken");
    const QList<Annotation> list{annotationAt(1, 0.5), annotationAt(4, 3), step, callout};
    const QList<AnnotationLaneBlock> blocks =
        annotationLaneBlocks(list, plainTiming(100), {step.id}, 1000, 100);
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[0].width, Theme::Annotation::handleSize);
    EXPECT_NEAR(blocks[1].width, 30, 1e-9);
    EXPECT_NEAR(blocks[1].x, 40, 1e-9);
    EXPECT_EQ(blocks[0].title, QStringLiteral("Pfeil"));
    EXPECT_EQ(blocks[2].title, QStringLiteral("Schritt-Marker 2"));
    EXPECT_EQ(blocks[2].hint, QStringLiteral("Schritt-Marker 2"));
    EXPECT_EQ(blocks[3].hint, QStringLiteral("Hier klicken"));
    EXPECT_EQ(QList<bool>({blocks[0].selected, blocks[2].selected}), QList<bool>({false, true}));

    // A lane without a usable duration shows nothing rather than dividing by it.
    for (const double duration : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(annotationLaneBlocks(list, plainTiming(100), {}, 1000, duration).isEmpty()) << duration;
}

TEST(AnnotationLaneLayout, AResizeSnapsWithinSevenPointsAndStaysInsideTheOutput)
{
    // 1 s spans 100 points; the annotation runs 10 … 11 s.
    const CursorTiming timing = plainTiming(20);
    const QList<double> snaps{12};
    struct Case {
        const char* name;
        double start, dragDuration, translation;
        QList<double> snaps;
        double duration;
    };
    const QList<Case> cases{
        {"5 points from a click snaps", 10, 1, 105, snaps, 2},
        {"8 points from a click does not", 10, 1, 108, snaps, 2.08},
        {"no candidates", 10, 1, 105, {}, 2.05},
        {"the earlier candidate wins a tie", 10, 1, 100, {11.9375, 12.0625}, 1.9375},
        {"never below 0.1 s", 10, 1, -500, {}, 0.1},
        {"never past the end of the output", 10, 1, 5000, {}, 10},
        {"less than 0.1 s left gives 0.1 s", 19.95, 0.05, 50, {}, 0.1},
    };
    for (const Case& c : cases) {
        const AnnotationResize resize{c.start, c.dragDuration, c.dragDuration, c.translation};
        EXPECT_NEAR(resizedAnnotationDuration(resize, timing, c.snaps, 2000, 20), c.duration, 1e-9) << c.name;
    }
}

TEST(AnnotationLaneLayout, SnapTimesAreRecordedClicksStoredClicksThenZoomEdges)
{
    EditingProject project;
    InputRecording input;
    RecordedInputEvent press;
    press.kind = RecordedInputEvent::Kind::buttonDown;
    press.seconds = 7;
    press.x = press.y = 0.5;
    input.events = {press};
    project.input = input;
    project.clicks = {{3, 0.1, 0.1, std::nullopt}};
    ZoomSegment zoom;
    zoom.start = 4;
    zoom.duration = 2;
    project.zooms = {zoom};
    EXPECT_EQ(annotationSnapTimes(project), (QList<double>{7, 3, 4, 6}));
}

struct AnnotationLaneView : AnnotationViews {
    AnnotationLane lane{session};

    AnnotationLaneView()
    {
        lane.resize(1000, 32);
        lane.setLaneGeometry(1000, 100, 32);
        lane.show();
    }

    AnnotationLaneBlockView* block(int index)
    {
        lane.sync();
        return lane.blocks().value(index);
    }
};

TEST_F(AnnotationLaneView, AClickSelectsAndSeeksToTheMiddleShiftTogglesAndFillsFollow)
{
    const Annotation a = annotationAt(10, 4), b = annotationAt(30, 6);
    store({a, b});
    QTest::mouseClick(block(0)->label(), Qt::LeftButton);
    EXPECT_EQ(AnnotationFacet(session).selectedAnnotationIDs(), QSet<Uuid>{a.id});
    EXPECT_EQ(rig.player->seeks.value(0, -1), 12);

    // The lane asks the keyboard, as the window system knows it, for Shift.
    QTest::keyPress(lane.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::mouseClick(block(1)->label(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(AnnotationFacet(session).selectedAnnotationIDs(), (QSet<Uuid>{a.id, b.id}));
    QTest::mouseClick(block(0)->label(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(AnnotationFacet(session).selectedAnnotationIDs(), QSet<Uuid>{b.id});
    QTest::keyRelease(lane.windowHandle(), Qt::Key_Shift);
    EXPECT_EQ(rig.player->seeks.value(2, -1), 12);

    const QImage selected = block(1)->grab().toImage(), plain = block(0)->grab().toImage();
    EXPECT_EQ(selected.pixelColor(2, selected.height() / 2).rgb(), Theme::accent.rgb());
    EXPECT_NE(plain.pixelColor(2, plain.height() / 2).rgb(), Theme::accent.rgb());
}

TEST_F(AnnotationLaneView, AHandleDragIsOneUndoEntryAndSnapsToAClick)
{
    const Annotation a = annotationAt(10, 1);
    installChanged([&](EditingProject& p) {
        p.annotations = QList<Annotation>{a};
        p.clicks = {{12, 0.5, 0.5, std::nullopt}};
    });
    lane.setLaneGeometry(2000, 20, 32); // 100 points a second
    QWidget* handle = block(0)->handle();
    const QPoint from = handle->mapToGlobal(handle->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(from));
    for (int dx = 10; dx <= 105; dx += 5) {
        QTest::mouseMove(handle, handle->mapFromGlobal(from + QPoint(dx, 0)));
        block(0); // the lane lays out between moves and the handle follows the end
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(from + QPoint(105, 0)));
    EXPECT_NEAR(session.project().annotations->first().duration, 2, 1e-9);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_FALSE(session.effectGestureActive());
}

TEST_F(AnnotationLaneView, ABlockThatGoesAwayMidDragEndsTheGesture)
{
    const Annotation a = annotationAt(10, 4);
    store({a});
    QWidget* handle = block(0)->handle();
    const QPoint from = handle->mapToGlobal(handle->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(from));
    QTest::mouseMove(handle, handle->mapFromGlobal(from + QPoint(30, 0)));
    ASSERT_TRUE(session.effectGestureActive());
    installChanged([](EditingProject& p) { p.annotations.reset(); }); // as an undo would
    lane.sync();
    EXPECT_TRUE(lane.blocks().isEmpty());
    EXPECT_FALSE(session.effectGestureActive());
}

TEST_F(AnnotationLaneView, TheMenuActsOnTheClickedBlockAlone)
{
    const Annotation a = annotationAt(10, 4), b = annotationAt(30, 2);
    store({a, b});
    AnnotationFacet(session).setSelectedAnnotationIDs({a.id, b.id});
    const QList<QAction*> actions = block(1)->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Löschen"));
    actions[2]->trigger();
    ASSERT_EQ(session.project().annotations->size(), 1);
    EXPECT_EQ(session.project().annotations->first().id, a.id);
    EXPECT_EQ(lane.blocks().size(), 2); // still laid out until the lane syncs
    EXPECT_EQ(block(0)->block().id, a.id);

    AnnotationFacet(session).setShowingAnnotationInspector(false);
    block(0)->actions()[0]->trigger();
    EXPECT_EQ(AnnotationFacet(session).selectedAnnotationIDs(), QSet<Uuid>{a.id});
    EXPECT_TRUE(AnnotationFacet(session).showingAnnotationInspector());
}

} // namespace
} // namespace vido::test
