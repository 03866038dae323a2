#include "editor/timeline/TimelineMasksLane.h"

#include "editor/session/SessionFixture.h"
#include "editor/timeline/ActionTitled.h"
#include "privacy/session/CoverFacet.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

CoverRegion laneCoverFrom(double start, double end)
{
    CoverRegion cover;
    cover.start = start;
    cover.end = end;
    cover.width = 0.2;
    cover.height = 0.2;
    return cover;
}

// Covers on a 10 s lane 1000 pt wide: 100 pt per second.
struct MasksRig {
    SessionRig rig;
    EditorSession& session = *rig;
    CoverFacet covers{session};
    TimelineMasksLane lane{session};

    explicit MasksRig(QList<CoverRegion> covers)
    {
        session.setUrl(QStringLiteral("/nowhere/a.mp4"));
        session.setDuration(10);
        EditingProject project;
        project.covers = std::move(covers);
        session.setApplyingHistory(true);
        session.setProject(project);
        session.setApplyingHistory(false);
        lane.resize(1000, 24);
        lane.show();
        QTest::qWait(1);
    }
    void select(const Uuid& id)
    {
        covers.selectCover(id);
        QTest::qWait(1);
    }
    const CoverRegion& stored(qsizetype index) const { return session.project().covers->at(index); }
};

} // namespace

TEST(TimelineMasksLane, BlocksTitlesAndSelection)
{
    const CoverRegion wide = laneCoverFrom(1, 2);      // 100 pt
    const CoverRegion narrow = laneCoverFrom(5, 5.67); // 67 pt
    MasksRig masks({wide, narrow, laneCoverFrom(12, 14)});
    ASSERT_NE(masks.lane.block(wide.id), nullptr);
    EXPECT_EQ(masks.lane.block(wide.id)->geometry(), QRect(100, 0, 100, 24));
    EXPECT_EQ(masks.lane.block(narrow.id)->accessibleName(), QStringLiteral("Maske 2"));
    EXPECT_EQ(masks.lane.findChildren<TimelineMaskBlock*>().size(), 2) << "a cover past the end draws nothing";
    EXPECT_FALSE(masks.lane.block(wide.id)->grip(true)->isVisible()) << "only the selected block has grips";

    masks.session.setPosition(1.5);
    masks.lane.block(wide.id)->click();
    EXPECT_EQ(masks.covers.selectedCoverID(), wide.id);
    EXPECT_TRUE(masks.rig.player->seeks.isEmpty()) << "the playhead inside stays";
    masks.lane.block(narrow.id)->click();
    EXPECT_EQ(masks.rig.player->seeks, QList<double>{5}) << "outside it seeks to the start";
    QTest::qWait(1);
    EXPECT_TRUE(masks.lane.block(narrow.id)->grip(false)->isVisible());
    EXPECT_EQ(masks.lane.block(narrow.id)->grip(false)->width(), 13);

    const QImage image = masks.lane.grab().toImage();
    const QColor selected = image.pixelColor(560 * image.width() / 1000, 3);
    const QColor other = image.pixelColor(150 * image.width() / 1000, 3);
    EXPECT_GT(selected.green(), other.green()) << "the selected mask is nearly opaque";
    EXPECT_LE(std::abs(selected.green() - Theme::warning.green()), 12);
}

TEST(TimelineMasksLane, GripsClampAndWriteOnceAtTheEnd)
{
    const CoverRegion cover = laneCoverFrom(2, 4);
    MasksRig masks({cover});
    masks.select(cover.id);
    const qsizetype entries = masks.session.undoStack().size();

    QWidget* grip = masks.lane.block(cover.id)->grip(true);
    // Grips and keyframe dots are drawn for the pointer only.
    for (QWidget* part : masks.lane.block(cover.id)->findChildren<QWidget*>()) {
        const QAccessibleInterface* read = QAccessible::queryAccessibleInterface(part);
        EXPECT_TRUE(read && read->state().invisible);
    }
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(3, 12));
    QTest::mouseMove(grip, QPoint(103, 12));
    ASSERT_TRUE(masks.covers.coverDrag());
    EXPECT_NEAR(masks.covers.coverDrag()->start, 3, 1e-9);
    QTest::qWait(1);
    EXPECT_EQ(masks.lane.block(cover.id)->x(), 300) << "the block follows the drag";
    EXPECT_EQ(masks.session.undoStack().size(), entries) << "nothing written while dragging";
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(grip->mapToGlobal(QPoint(3, 12)) + QPoint(1000, 0)));
    EXPECT_FALSE(masks.covers.coverDrag());
    EXPECT_NEAR(masks.stored(0).start, 4 - 1 / 30.0, 1e-9) << "stops at end − 1/30 s";
    EXPECT_EQ(masks.session.undoStack().size(), entries + 1);
    masks.session.undo();
    EXPECT_EQ(masks.stored(0).start, 2);

    QTest::qWait(1);
    grip = masks.lane.block(cover.id)->grip(true);
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(3, 12));
    QTest::mouseMove(grip, QPoint(-997, 12));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(grip->mapToGlobal(QPoint(3, 12)) - QPoint(1000, 0)));
    EXPECT_EQ(masks.stored(0).start, 0) << "never below 0";

    QTest::qWait(1);
    const qsizetype before = masks.session.undoStack().size();
    grip = masks.lane.block(cover.id)->grip(false);
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(3, 12));
    QTest::mouseMove(grip, QPoint(60, 12));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(grip->mapToGlobal(QPoint(3, 12))));
    EXPECT_EQ(masks.stored(0).end, 4);
    EXPECT_EQ(masks.session.undoStack().size(), before) << "dropped where it began";
}

TEST(TimelineMasksLane, TheMenuCorrectsStepsAndDeletes)
{
    CoverRegion cover = laneCoverFrom(2, 4);
    cover.keyframes = QList<MaskKeyframe>{{2, QRectF(0, 0, 0.2, 0.2), {}}, {3, QRectF(0.1, 0, 0.2, 0.2), {}}};
    MasksRig masks({cover});
    TimelineMaskBlock* block = masks.lane.block(cover.id);
    const QString correct = QStringLiteral("Keyframe am Abspielkopf korrigieren");
    masks.session.setPosition(4);
    EXPECT_FALSE(actionTitled(block->menuActions(), correct)->isEnabled()) << "at the exact end";
    masks.session.setPosition(2);
    EXPECT_TRUE(actionTitled(block->menuActions(), correct)->isEnabled()) << "at the exact start";
    actionTitled(block->menuActions(), correct)->trigger();
    ASSERT_EQ(masks.rig.player->placementsBegun.size(), 1);
    EXPECT_EQ(masks.covers.selectedCoverID(), cover.id);

    masks.session.setPosition(3.0005);
    actionTitled(block->menuActions(), QStringLiteral("Voriges Keyframe"))->trigger();
    actionTitled(block->menuActions(), QStringLiteral("Nächstes Keyframe"))->trigger();
    EXPECT_EQ(masks.rig.player->seeks, (QList<double>{2})) << "none after 3 s";

    actionTitled(block->menuActions(), QStringLiteral("Maske löschen"))->trigger();
    EXPECT_TRUE(masks.session.project().covers->isEmpty());
    QTest::qWait(1);
    EXPECT_TRUE(masks.lane.findChildren<TimelineMaskBlock*>().isEmpty());
}
