#include "chapters/ui/ChapterInspector.h"
#include "chapters/ui/ChapterLane.h"
#include "chapters/ui/ChapterViewsFixture.h"
#include "editor/inspectors/EditorInspector.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/timeline/EditorTimeline.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "platform/desktop/Clipboard.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/SelectableLabel.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

QList<int> markerWords(const ChapterViews& views)
{
    QList<int> result;
    for (const ChapterMarker& m : views.session.project().chapters.value_or(ChapterDocument{}).markers)
        result.append(views.wordOf(m));
    return result;
}

// The editor window's view with the chapters tab and the chapters row, as
// main.cpp puts them together; every update arrives through the event loop.
TEST_F(ChapterViews, ChaptersAddedDraggedRenamedListedAndCopiedInTheEditorWindow)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorPreviewSettings preview(settings, session);
    InspectorTabs tabs;
    tabs.add(vido::Inspector::chapters, [this](SessionFacet s, const InspectorContext& context) -> QWidget* {
        return new ChapterInspector(s, [this] { return model; }, context.parent);
    });
    EditorWindowServices services;
    services.parts.inspector = [&tabs](EditorSession& s, QWidget* parent) -> QWidget* {
        return new EditorInspector(s, tabs, parent);
    };
    services.parts.timeline = [](EditorSession& s, QWidget* parent) -> QWidget* {
        EditorTimelineServices rows;
        rows.chapters = [](EditorSession& editor, QWidget* row) -> TimelineLaneView* { return new ChapterLane(editor, row); };
        return new EditorTimeline(s, std::move(rows), parent);
    };
    QWidget window;
    auto* view = new EditorView(session, preview, std::move(services), &window);
    window.resize(1360, 850);
    view->resize(1360, 850);
    window.show();
    session.showInspectorGroup(EditorInspectorGroup::output);

    QPushButton* add = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* button : window.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Kapitel am Abspielkopf hinzufügen") && button->isVisible())
                add = button;
        return add != nullptr;
    }));
    for (const double at : {10.0, 50.0, 90.0}) {
        session.setPosition(at);
        QTest::mouseClick(add, Qt::LeftButton);
    }
    EXPECT_EQ(markerWords(*this), (QList<int>{5, 25, 45}));
    EXPECT_EQ(session.undoStack().size(), 3);

    // The row shows from the first marker on.
    ChapterLane* lane = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        lane = window.findChild<ChapterLane*>();
        return lane && lane->isVisible() && lane->flags().size() == 3;
    }));
    // Points a second, from the first two flags 40 s apart.
    const double scale = (lane->flagRect(1).left() - lane->flagRect(0).left()) / 40;
    ASSERT_GT(scale, 0);
    const QPoint from = lane->flagRect(0).toRect().center();
    const int dx = int(std::lround(10 * scale));
    QTest::mousePress(lane, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(lane, from + QPoint(dx * step / 5, 0));
    QTest::mouseRelease(lane, Qt::LeftButton, {}, from + QPoint(dx, 0));
    EXPECT_EQ(markerWords(*this), (QList<int>{10, 25, 45})) << "ten seconds later: word 10";
    EXPECT_EQ(session.undoStack().size(), 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lane->flags().value(0).time == 20; }));

    session.undo();
    EXPECT_EQ(markerWords(*this), (QList<int>{5, 25, 45}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lane->flags().value(0).time == 10; }));

    // The middle flag's menu renames it through its dialog, typed in.
    QTimer::singleShot(0, lane, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("Umbenennen …"));
        menu->actions().first()->trigger();
        menu->close();
    });
    const QPoint middle = lane->flagRect(1).toRect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, middle, lane->mapToGlobal(middle));
    QCoreApplication::sendEvent(lane, &menuEvent);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = window.findChild<QDialog*>()) && dialog->isVisible(); }));
    auto* title = dialog->findChild<QLineEdit*>();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Mitte des Films"));
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->buttons().first(), Qt::LeftButton);
    EXPECT_EQ(session.project().chapters->markers.value(1).title, QStringLiteral("Mitte des Films"));
    EXPECT_EQ(session.undoStack().size(), 4);

    // The tab lists it; its text can be selected; its copy button gives the list.
    SelectableLabel* list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* label : window.findChildren<SelectableLabel*>())
            if (label->isVisible() && label->text().contains(QStringLiteral("Mitte des Films")))
                list = label;
        return list != nullptr;
    }));
    EXPECT_EQ(list->text().count(QLatin1Char('\n')), 3) << list->text().toStdString();
    QEnterEvent enter(QPointF(2, 2), list->mapTo(&window, QPointF(2, 2)), list->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(list, &enter);
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(1, 4));
    QTest::mouseMove(list, QPoint(list->width() - 2, list->height() - 2));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(list->width() - 2, list->height() - 2));
    EXPECT_TRUE(list->hasSelectedText());
    QAbstractButton* copy = nullptr;
    for (auto* button : window.findChildren<QAbstractButton*>())
        if (button->accessibleName() == QStringLiteral("Kapitel kopieren"))
            copy = button;
    ASSERT_NE(copy, nullptr);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QString::fromUtf8(Clipboard::data(QStringLiteral("text/plain"))), list->text());
}

} // namespace
} // namespace vido::test
