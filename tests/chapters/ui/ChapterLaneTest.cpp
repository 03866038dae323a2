#include "chapters/session/ChapterEditing.h"
#include "chapters/ui/ChapterLane.h"
#include "chapters/ui/ChapterLaneGeometry.h"
#include "chapters/ui/ChapterViewsFixture.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using namespace ChapterLaneGeometry;

TEST(ChapterLaneGeometry, FlagsStayInsideTheLane)
{
    const double nan = std::nan("");
    const struct {
        const char* name;
        double width, time, duration, dx, x;
    } cases[] = {
        {"at its time", 1200, 30, 120, 0, 300},
        {"dragged", 1200, 30, 120, -50, 250},
        {"not before the start", 1200, 30, 120, -900, 0},
        {"not past the end", 1200, 119, 120, 0, 1098},
        {"narrower than a flag", 80, 60, 120, 0, 0},
        {"no duration, later time", 1200, 5, 0, 0, 1098},
        {"no duration, time 0", 1200, 0, 0, 0, 0},
        {"no number", 1200, nan, 120, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(flagOffset(c.width, c.time, c.duration, c.dx), c.x) << c.name;
    EXPECT_DOUBLE_EQ(dragTime(30, 120, 1500, 1200), 180); // past the end keeps growing
    EXPECT_DOUBLE_EQ(dragTime(30, 120, 10, 0), 1230);     // a lane without width counts as 1

    EditingProject project;
    TranscriptWord a = TranscriptWord::recognized("a", {4, 5}), b = a;
    b.span = {2, 3};
    project.transcript = QList<TranscriptWord>{a, b};
    EXPECT_EQ(wordStarts(project).value(a.id), 2);
}

struct Lane : ChapterViews {
    ChapterLane lane{session};

    Lane()
    {
        lane.resize(1200, 24);
        lane.setLaneGeometry(1200, 120, 24); // ten points a second
        lane.show();
    }

    QPoint flagPoint(qsizetype index)
    {
        lane.sync();
        return lane.flagRect(index).toRect().center();
    }

    void drag(qsizetype index, int dx)
    {
        const QPoint from = flagPoint(index);
        QTest::mousePress(&lane, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&lane, from + QPoint(dx * step / 4, 0));
        QTest::mouseRelease(&lane, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }
};

TEST_F(Lane, FlagsStandAtTheirWordsInTheRecording)
{
    ChapterMarker gone;
    gone.title = QStringLiteral("Weg");
    storeDocument({{marker(10, "A"), gone, marker(30, "B")}, {}, {}, {}, {}});
    lane.sync();
    ASSERT_EQ(lane.flags().size(), 2);
    EXPECT_EQ(lane.flags()[0].time, 20);
    EXPECT_EQ(lane.flags()[1].time, 60);
    EXPECT_DOUBLE_EQ(lane.flagRect(1).left(), 600);
}

TEST_F(Lane, APartRepaintDrawsTheFlagsReachingIntoIt)
{
    storeDocument({{marker(10, "Ein langer Titel, der abgeschnitten wird"), marker(40, "B")}, {}, {}, {}, {}});
    lane.sync();
    ASSERT_DOUBLE_EQ(lane.flagRect(0).width(), 102); // from 200 to 302
    QImage image(lane.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    lane.render(&image, QPoint(250, 0), QRegion(250, 0, 100, 24));
    EXPECT_EQ(image.pixelColor(260, 2), Theme::accent) << "a flag starting left of the strip";
    EXPECT_NE(image.pixelColor(320, 2), Theme::accent);
}

TEST_F(Lane, AClickSeeksAndADragMovesTheChapterInOneStep)
{
    storeDocument({{marker(10, "A"), marker(30, "B")}, {}, {}, {}, {}});
    QTest::mouseClick(&lane, Qt::LeftButton, {}, flagPoint(0));
    EXPECT_EQ(rig.player->seeks, QList<double>{20});
    EXPECT_TRUE(session.undoStack().isEmpty());

    drag(0, 40); // four seconds later: word 12
    EXPECT_EQ(wordOf(session.project().chapters->markers[0]), 12);
    EXPECT_EQ(session.undoStack().size(), 1);

    drag(0, 360); // onto B's word: springs back
    EXPECT_EQ(wordOf(session.project().chapters->markers[0]), 12);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_DOUBLE_EQ(lane.flagRect(0).left(), 240);

    drag(1, 5000); // far past the end: the last word
    EXPECT_EQ(wordOf(session.project().chapters->markers[1]), 59);
    EXPECT_EQ(session.undoStack().size(), 2);
}

TEST_F(Lane, RenamingKeepsACleanedTitleAndDeletingLeavesAnEmptyList)
{
    const ChapterMarker only = marker(10, "Alt");
    storeDocument({{only}, {"T"}, {}, {}, {}});
    const struct {
        const char* typed;
        QString stored;
    } cases[] = {
        {"   \t ", QStringLiteral("Alt")},
        {"  Neuer   Titel ", QStringLiteral("Neuer Titel")},
    };
    for (const auto& c : cases) {
        QDialog* dialog = renameChapter(session, session.project().chapters->markers[0], &lane);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        dialog->findChild<QLineEdit*>()->setText(QString::fromUtf8(c.typed));
        dialog->findChild<QDialogButtonBox*>()->buttons().first()->click();
        EXPECT_EQ(session.project().chapters->markers[0].title, c.stored) << c.typed;
    }
    QDialog* dialog = renameChapter(session, session.project().chapters->markers[0], &lane);
    dialog->findChild<QLineEdit*>()->setText(QString(150, QLatin1Char('x')));
    dialog->findChild<QDialogButtonBox*>()->buttons().first()->click();
    EXPECT_EQ(session.project().chapters->markers[0].title, QString(100, QLatin1Char('x')));
    EXPECT_EQ(session.undoStack().size(), 2);

    const QList<QAction*> actions = chapterFlagActions(session, only, &lane);
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Löschen"));
    actions[1]->trigger();
    ASSERT_TRUE(session.project().chapters);
    EXPECT_TRUE(session.project().chapters->markers.isEmpty());
    EXPECT_EQ(session.project().chapters->titles, QStringList{"T"});

    session.setPosition(31);
    chapterLaneActions(session, &lane).first()->trigger();
    EXPECT_EQ(wordOf(session.project().chapters->markers.value(0)), 15);
}

TEST_F(Lane, EachFlagIsAnAccessibleButtonNamedByItsTitle)
{
    storeDocument({{marker(10, "Einleitung"), marker(30, "Schluss")}, {}, {}, {}, {}});
    lane.sync();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&lane);
    ASSERT_NE(accessible, nullptr);
    ASSERT_EQ(accessible->childCount(), 2);
    QAccessibleInterface* last = accessible->child(1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->role(), QAccessible::Button);
    EXPECT_EQ(last->text(QAccessible::Name), QStringLiteral("Schluss"));
    EXPECT_EQ(last->parent(), accessible);
    EXPECT_EQ(last->rect(), QRect(lane.mapToGlobal(QPoint(600, 1)), lane.flagRect(1).toAlignedRect().size()));
    EXPECT_EQ(accessible->childAt(last->rect().center().x(), last->rect().center().y()), last);
    EXPECT_EQ(accessible->child(1), last) << "one interface per flag";

    ASSERT_NE(last->actionInterface(), nullptr);
    last->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(rig.player->seeks, QList<double>{60});

    // The kept interface follows its chapter, not its place.
    deleteChapterMarker(session, session.project().chapters->markers[0].id);
    lane.sync();
    ASSERT_EQ(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(0), last);
    EXPECT_EQ(accessible->indexOfChild(last), 0);
    EXPECT_EQ(last->text(QAccessible::Name), QStringLiteral("Schluss"));

    deleteChapterMarker(session, session.project().chapters->markers[0].id);
    lane.sync();
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_FALSE(last->isValid());
    EXPECT_TRUE(last->text(QAccessible::Name).isEmpty());
}

} // namespace
} // namespace vido::test
