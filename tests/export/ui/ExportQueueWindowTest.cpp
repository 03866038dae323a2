#include "export/ScriptedExportJobs.h"
#include "export/ui/ExportQueueWindow.h"

#include "editor/session/SessionFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using State = ExportQueue::State;

struct ExportQueueWindowTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedJobs scripted;
    ExportQueue queue{1, scripted.jobs()};
    QStringList revealed;
    ExportQueueWindow window{queue, [this](const QString& path) { revealed.append(path); }};

    ExportQueueWindowTest()
    {
        window.resize(600, 400);
        window.show();
    }

    QString destination(const QString& name) const { return dir.filePath(name); }
    QStringList enqueue(const QStringList& names)
    {
        QList<ExportRequest> requests;
        for (const QString& name : names) {
            requests.append(ExportRequest());
            requests.last().destination = destination(name);
        }
        return queue.enqueue(requests);
    }
    void settle()
    {
        QCoreApplication::processEvents();
        window.sync();
        QCoreApplication::processEvents();
    }
    // The rows in order, each as "name | status | bar | cancel | reveal".
    QStringList rows() const
    {
        QStringList shown;
        for (QWidget* row : window.findChildren<QWidget*>(QStringLiteral("exportRow"))) {
            if (!row->isVisibleTo(&window))
                continue;
            const auto text = [row](const char* name) { return row->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
            const auto on = [row, this](const char* name) {
                return row->findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&window) ? "1" : "0";
            };
            shown.append(QStringLiteral("%1 | %2 | %3%4%5")
                             .arg(text("fileName"), text("status"), on("progress"), on("cancel"), on("reveal")));
        }
        return shown;
    }
    QAbstractButton* button(QWidget* row, const char* name) const
    {
        return row->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    QWidget* row(int index) const
    {
        QList<QWidget*> visible;
        for (QWidget* row : window.findChildren<QWidget*>(QStringLiteral("exportRow")))
            if (row->isVisibleTo(&window))
                visible.append(row);
        return visible.value(index);
    }
    QAbstractButton* removeFinished() const { return window.findChild<QAbstractButton*>("removeFinished"); }
};

TEST_F(ExportQueueWindowTest, AnEmptyQueueShowsTheHeaderAndTheEmptyView)
{
    settle();
    EXPECT_FALSE(removeFinished()->isEnabled());
    EXPECT_TRUE(window.findChild<QWidget*>("emptyQueue")->isVisibleTo(&window));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_GE(window.minimumWidth(), 540);
    EXPECT_GE(window.minimumHeight(), 260);
}

TEST_F(ExportQueueWindowTest, RowsFollowTheirEntriesThroughEveryState)
{
    const QStringList files = enqueue({"A.mp4", "B.mp4", "C.mp4"});
    settle();
    EXPECT_FALSE(window.findChild<QWidget*>("emptyQueue")->isVisibleTo(&window));
    EXPECT_EQ(rows(), (QStringList{"A.mp4 | Wird vorbereitet … | 110", "B.mp4 | Wartet | 010", "C.mp4 | Wartet | 010"}));
    EXPECT_FALSE(removeFinished()->isEnabled());
    QWidget* first = row(0);

    scripted.report(files[0], 12, 0.42);
    ASSERT_TRUE(spinUntil([&] { return queue.entries()[0].progress > 0.4; }));
    settle();
    EXPECT_EQ(rows()[0], "A.mp4 | 42\u00A0% | 110");
    EXPECT_EQ(row(0), first) << "a row is kept by its entry";
    QWidget* bar = first->findChild<QWidget*>("progress");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Exportfortschritt");
    EXPECT_EQ(accessible->text(QAccessible::Value), "42\u00A0%");
    EXPECT_EQ(accessible->childCount(), 0);

    // The progress bar is drawn: the picture differs from the waiting row's.
    const QImage running = first->grab().toImage();
    const QImage waiting = row(1)->grab().toImage();
    EXPECT_NE(running, waiting);

    button(row(1), "cancel")->click();
    scripted.end(files[0], ScriptedJobs::End::complete);
    ASSERT_TRUE(spinUntil([&] { return queue.entries()[0].state == State::completed; }));
    scripted.end(files[2], ScriptedJobs::End::fail);
    ASSERT_TRUE(spinUntil([&] { return queue.entries()[2].state == State::failed; }));
    settle();
    EXPECT_EQ(rows(), (QStringList{"A.mp4 | Exportiert | 001", "B.mp4 | Abgebrochen | 000",
                                   "C.mp4 | Fehlgeschlagen · Platte voll. | 000"}));
    button(row(0), "reveal")->click();
    EXPECT_EQ(revealed, QStringList{files[0]});

    ASSERT_TRUE(removeFinished()->isEnabled());
    removeFinished()->click();
    settle();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(window.findChild<QWidget*>("emptyQueue")->isVisibleTo(&window));
}

TEST_F(ExportQueueWindowTest, ACancellingEntryKeepsItsBarWithoutAButton)
{
    const QStringList files = enqueue({"A.mp4", "B.mp4"});
    scripted.report(files[0], 12, 0.3);
    ASSERT_TRUE(spinUntil([&] { return queue.entries()[0].progress > 0.2; }));
    settle();
    button(row(0), "cancel")->click();
    settle();
    EXPECT_EQ(rows()[0], "A.mp4 | Wird abgebrochen … | 100");
    EXPECT_FALSE(removeFinished()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return queue.entries()[0].state == State::cancelled; }));
    scripted.end(files[1], ScriptedJobs::End::complete);
    ASSERT_TRUE(spinUntil([&] { return queue.entries()[1].state == State::completed; }));
    ASSERT_TRUE(spinUntil([&] { return queue.activeCount() == 0; }));
}

// In the 540 × 260 window: the running export stays in view as the list
// grows past the window, and a failed row wraps its text and shortens its
// name to the width there is, without a horizontal scroll bar.
TEST_F(ExportQueueWindowTest, TheSmallestWindowKeepsTheRunningRowInViewAndWrapsAFailure)
{
    window.resize(540, 260);
    QStringList names;
    for (const char letter : QByteArray("ABCDEF"))
        names.append(QStringLiteral("%1.mp4").arg(letter));
    names.append(QStringLiteral("Einführung in die Bildbearbeitung für Fortgeschrittene – Teil zwölf (2).mp4"));
    names.append(QStringLiteral("H.mp4"));
    const QStringList files = enqueue(names);
    auto* scroll = window.findChild<QScrollArea*>("entries");
    const auto inView = [&](int index) {
        settle();
        QWidget* shown = row(index);
        const QRect place(shown->mapTo(scroll->viewport(), QPoint()), shown->size());
        return scroll->viewport()->rect().contains(place);
    };
    for (int index = 0; index < 6; ++index) {
        scripted.end(files[index], ScriptedJobs::End::complete);
        ASSERT_TRUE(spinUntil([&] { return queue.entries()[index + 1].state == State::running; }));
        EXPECT_TRUE(spinUntil([&] { return inView(index + 1); })) << "running row " << index + 1;
    }
    scripted.end(files[6], ScriptedJobs::End::stall);
    ASSERT_TRUE(spinUntil([&] { return queue.entries()[6].state == State::failed; }));
    EXPECT_TRUE(spinUntil([&] { return inView(7); }));

    QWidget* failed = row(6);
    auto* status = failed->findChild<QLabel*>("status");
    EXPECT_TRUE(status->text().startsWith("Fehlgeschlagen · Die Video-Pipeline"));
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    for (QWidget* part : {static_cast<QWidget*>(status), failed->findChild<QWidget*>("fileName")}) {
        const QRect place(part->mapTo(scroll->widget(), QPoint()), part->size());
        EXPECT_LE(place.right(), scroll->viewport()->width()) << part->objectName().toStdString();
    }
    EXPECT_GE(status->height(), status->heightForWidth(status->width())) << "the whole text shows";
}

} // namespace
} // namespace vido::test
