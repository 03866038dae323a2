#include "editor/timeline/TimelineZoomBlock.h"

#include "editor/session/SessionFixture.h"
#include "editor/session/ZoomFacet.h"
#include "editor/timeline/ActionTitled.h"
#include "editor/timeline/EditorTimeline.h"
#include "editor/timeline/TimelineZoomStrip.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

ZoomSegment styledZoomAt(double start, double duration, ZoomSegment::Style style = ZoomSegment::Style::fullscreen)
{
    ZoomSegment zoom;
    zoom.start = start;
    zoom.duration = duration;
    zoom.enabled = true;
    zoom.style = style;
    return zoom;
}

// A 10 s movie on a timeline 500 pt wide: 50 pt per second.
struct ZoomLaneRig {
    SessionRig rig;
    EditorSession& session = *rig;
    ZoomFacet zooms{session};
    EditorTimeline timeline{session};

    explicit ZoomLaneRig(QList<ZoomSegment> zooms)
    {
        session.setUrl(QStringLiteral("/nowhere/a.mp4"));
        session.setDuration(10);
        EditingProject project;
        project.zooms = std::move(zooms);
        session.setApplyingHistory(true);
        session.setProject(project);
        session.setApplyingHistory(false);
        timeline.resize(602, 300);
        timeline.show();
        QTest::qWait(1);
    }
    TimelineZoomBlock* block() { return timeline.findChild<TimelineZoomBlock*>(); }
    QAction* menuEntry(const QString& title) { return actionTitled(block()->styleMenu(), title); }
};

} // namespace

TEST(TimelineZoomBlock, AnEndHandleDragShowsTheDraftAndWritesOnce)
{
    const ZoomSegment zoom = styledZoomAt(2, 3);
    ZoomLaneRig lane({zoom});
    EXPECT_FALSE(lane.block()->isVisible()) << "nothing selected";
    QTest::mouseClick(lane.block()->parentWidget(), Qt::LeftButton, {}, QPoint(150, 14));
    EXPECT_EQ(lane.zooms.selectedZoomID(), zoom.id) << "a click on the strip selects the zoom under it";
    QTest::qWait(1);
    TimelineZoomBlock* block = lane.block();
    ASSERT_TRUE(block->isVisible());
    EXPECT_EQ(block->geometry(), QRect(100, 0, 150, 28));
    EXPECT_EQ(block->accessibleName(), QStringLiteral("Zoom 1,65× ab 0:02.00"));
    QWidget* handle = block->edgeHandle(false);
    ASSERT_TRUE(handle->isVisible());
    EXPECT_EQ(handle->toolTip(), QStringLiteral("Zoom-Ende ziehen"));

    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(4, 14));
    QTest::mouseMove(handle, QPoint(54, 14));
    ASSERT_TRUE(block->draft());
    EXPECT_NEAR(block->draft()->duration, 4, 1e-9);
    EXPECT_EQ(block->width(), 200) << "the block follows the draft";
    EXPECT_EQ(lane.session.undoStack().size(), 0) << "nothing written while dragging";
    QTest::mouseMove(block->edgeHandle(false), QPoint(4 + 100 - 50, 14));
    QTest::mouseRelease(block->edgeHandle(false), Qt::LeftButton, {}, QPoint(4, 14));
    QTest::qWait(1);
    EXPECT_FALSE(block->draft());
    EXPECT_NEAR(lane.session.project().zooms[0].duration, 5, 1e-9) << "the translation counts from the press";
    EXPECT_EQ(lane.session.undoStack().size(), 1);
    EXPECT_EQ(block->width(), 250);

    lane.session.undo();
    QTest::qWait(1);
    EXPECT_EQ(lane.session.project().zooms[0], zoom);
    EXPECT_EQ(block->width(), 150);

    const QImage shown = lane.timeline.grab().toImage();
    EXPECT_FALSE(shown.isNull());
}

TEST(TimelineZoomBlock, APressWithoutMovementWritesNothing)
{
    const ZoomSegment zoom = styledZoomAt(2, 3);
    ZoomLaneRig lane({zoom});
    lane.zooms.selectZoom(zoom.id, false);
    QTest::qWait(1);
    QTest::mouseClick(lane.block()->edgeHandle(true), Qt::LeftButton, {}, QPoint(4, 14));
    EXPECT_EQ(lane.session.undoStack().size(), 0);
}

TEST(TimelineZoomBlock, TheStyleMenuSelectsSeeksAndTrims)
{
    const ZoomSegment full = styledZoomAt(2, 3);
    const ZoomSegment loupe = styledZoomAt(4, 3, ZoomSegment::Style::loupe);
    const ZoomSegment other = styledZoomAt(8, 1);
    ZoomLaneRig lane({full, loupe, other});
    lane.zooms.selectZoom(loupe.id, false);
    QTest::qWait(1);
    lane.rig.player->seeks.clear();
    lane.menuEntry(QStringLiteral("Vollbild-Zoom"))->trigger();
    EXPECT_EQ(lane.session.project().zooms.size(), 3);
    EXPECT_EQ(lane.zooms.selectedZoomID(), loupe.id);
    EXPECT_EQ(lane.rig.player->seeks, QList<double>{4.45}) << "moves into the zoom";
    EXPECT_EQ(lane.session.project().zooms[1].resolvedStyle(), ZoomSegment::Style::fullscreen);

    lane.session.undo();
    lane.zooms.selectZoom(full.id, false);
    QTest::qWait(1);
    lane.menuEntry(QStringLiteral("Lupen-Zoom"))->trigger();
    const ZoomSegment& made = lane.session.project().zooms[0];
    EXPECT_EQ(made.resolvedStyle(), ZoomSegment::Style::loupe);
    bool trimmed = true;
    for (const ZoomSegment& z : lane.session.project().zooms)
        if (z.id != made.id && z.resolvedStyle() == ZoomSegment::Style::fullscreen && z.start < 5 && z.start + z.duration > 2)
            trimmed = false;
    EXPECT_TRUE(trimmed);
}

TEST(TimelineZoomBlock, AdjustingAndCommittingAGoneZoom)
{
    const ZoomSegment zoom = styledZoomAt(2, 3);
    ZoomLaneRig lane({zoom});
    lane.zooms.selectZoom(zoom.id, false);
    QTest::qWait(1);
    TimelineZoomBlock* block = lane.block();
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(block);
    ASSERT_NE(access, nullptr);
    EXPECT_TRUE(access->state().selected);
    access->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_NEAR(lane.session.project().zooms[0].duration, 3.1, 1e-9);
    EXPECT_EQ(lane.session.undoStack().size(), 1);

    EditingProject empty = lane.session.project();
    empty.zooms.clear();
    lane.session.setProject(empty);
    const qsizetype entries = lane.session.undoStack().size();
    block->commit(zoom);
    EXPECT_TRUE(lane.session.project().zooms.isEmpty()) << "a zoom gone meanwhile changes nothing";
    EXPECT_EQ(lane.session.undoStack().size(), entries);
}

TEST(TimelineZoomBlock, TheStripPaintsEveryZoomButTheSelected)
{
    const ZoomSegment first = styledZoomAt(1, 2);
    const ZoomSegment second = styledZoomAt(6, 2);
    ZoomLaneRig lane({first, second});
    TimelineZoomStrip* strip = nullptr;
    for (QWidget* child : lane.timeline.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<TimelineZoomStrip*>(child))
            strip = found;
    ASSERT_NE(strip, nullptr);
    const auto accentAt = [&](int x) {
        const QImage image = strip->grab().toImage();
        return image.pixelColor(x * image.width() / strip->width(), image.height() / 2) == Theme::accent;
    };
    EXPECT_TRUE(accentAt(145));
    EXPECT_TRUE(accentAt(395));
    lane.zooms.selectZoom(second.id, false);
    QTest::qWait(1);
    EXPECT_TRUE(accentAt(145));
    EXPECT_FALSE(accentAt(395)) << "the block shows the selected zoom";
    const int tiles = strip->cachedTiles();
    lane.session.setPosition(3);
    QTest::qWait(1);
    EXPECT_EQ(strip->cachedTiles(), tiles) << "the playhead does not redraw the strip";
}
