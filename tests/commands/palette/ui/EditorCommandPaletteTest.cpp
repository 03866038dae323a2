#include "camera/ui/FramingActions.h"
#include "commands/palette/CommandRun.h"
#include "commands/palette/EditorCommandList.h"
#include "commands/palette/ui/EditorCommandPalette.h"
#include "commands/palette/ui/PaletteResultList.h"
#include "editor/inspectors/ZoomActions.h"
#include "editor/session/SessionEditFixture.h"
#include "platform/settings/SettingsStore.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace vido;
using namespace vido::test;

namespace {

struct PaletteView : SessionEdits {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    CommandRegistry registry;
    QList<EditorCommand> commands;
    QWidget window;
    EditorCommandPalette* palette = nullptr;

    PaletteView()
    {
        // The editor window's undo, as the palette offers it.
        registry.add({.id = QStringLiteral("action.undo"),
                      .title = QStringLiteral("Rückgängig"),
                      .run = [this] { session.undo(); },
                      .enabled = [this] { return session.canUndo(); },
                      .palette = PaletteEntry{.keywords = QStringLiteral("undo zurück")}});
        registerZoomActions(registry, session);
        registerFramingActions(registry, session);
        registerGeneratedCommands(registry, session);
        commands = allEditorCommands(registry, {});
        window.resize(1000, 700);
        palette = new EditorCommandPalette(session, settings, commands, &window);
        palette->setGeometry(window.rect());
        session.setShowingCommands(true);
        window.show();
    }

    void type(const QString& text) { QTest::keyClicks(palette->field(), text); }
    void key(Qt::Key k) { QTest::keyClick(palette->field(), k); }
    int listHeight() const { return palette->findChild<QScrollArea*>()->height(); }
    QString highlightedId() const { return palette->results().value(palette->highlighted())->id; }
};

TEST_F(PaletteView, TheListGrowsWithTheResultsUpToTenRows)
{
    struct Case {
        const char* query;
        qsizetype results; // -1: ten or more
        int height;
    };
    const QList<Case> cases{
        {"qqqqqqqqqqqqqqqqqqqq", 0, 44}, {"zoom löschen", 1, 44}, {"", -1, 330},
    };
    for (const Case& c : cases) {
        palette->field()->setText(QString::fromUtf8(c.query));
        if (c.results >= 0) {
            EXPECT_EQ(palette->results().size(), c.results) << c.query;
        }
        EXPECT_EQ(listHeight(), c.height) << c.query;
    }
    EXPECT_EQ(PaletteResultList::viewHeight(9), 316);
}

TEST_F(PaletteView, ArrowsStopAtTheEndsAndTypingStartsAtTheTopAgain)
{
    type(QStringLiteral("zoom"));
    const qsizetype n = palette->results().size();
    ASSERT_GE(n, 2);
    key(Qt::Key_Up);
    EXPECT_EQ(palette->highlighted(), 0);
    for (qsizetype i = 0; i < n + 2; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(palette->highlighted(), n - 1);
    // Assistive technologies see the rows as buttons, only the highlighted one selected.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(palette->findChild<PaletteResultList*>());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->childCount(), n);
    for (int position : {0, int(n - 1)}) {
        QAccessibleInterface* row = list->child(position);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->role(), QAccessible::Button);
        EXPECT_EQ(row->text(QAccessible::Name), palette->results()[position]->title);
        EXPECT_EQ(bool(row->state().selected), position == n - 1) << position;
        EXPECT_EQ(list->indexOfChild(row), position);
    }
    type(QStringLiteral(" "));
    EXPECT_EQ(palette->highlighted(), 0);
    // Nothing to run: Return does nothing and the palette stays.
    palette->field()->setText(QStringLiteral("qqqqqqqq"));
    key(Qt::Key_Return);
    EXPECT_TRUE(session.showingCommands());
}

TEST_F(PaletteView, AHighlightPastTheViewScrollsIntoIt)
{
    palette->field()->setText(QString());
    ASSERT_GE(palette->results().size(), 20);
    for (int i = 0; i < 15; ++i)
        key(Qt::Key_Down);
    QCoreApplication::processEvents();
    auto* scroll = palette->findChild<QScrollArea*>();
    const QRect row = PaletteResultList::rowRect(palette->highlighted(), scroll->widget()->width());
    const QRect shown(QPoint(0, scroll->verticalScrollBar()->value()), scroll->viewport()->size());
    EXPECT_TRUE(shown.contains(row)) << "row " << row.top() << "–" << row.bottom() << ", shown " << shown.top() << "–"
                                     << shown.bottom();
}

TEST_F(PaletteView, ReturnRunsTheHighlightedCommandAndEscCloses)
{
    type(QStringLiteral("werkzeug zoom"));
    ASSERT_FALSE(palette->results().isEmpty());
    EXPECT_EQ(highlightedId(), QStringLiteral("action.inspector.Zoom"));
    key(Qt::Key_Return);
    EXPECT_FALSE(session.showingCommands());
    EXPECT_EQ(session.inspector(), Inspector::zoom);
    EXPECT_EQ(recentEditorCommands(settings), QStringList{QStringLiteral("action.inspector.Zoom")});

    session.setShowingCommands(true);
    palette->hide();
    palette->show();
    EXPECT_TRUE(palette->field()->text().isEmpty());
    // The recent command heads the empty search.
    EXPECT_EQ(highlightedId(), QStringLiteral("action.inspector.Zoom"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(session.showingCommands());
    EXPECT_EQ(recentEditorCommands(settings), QStringList{QStringLiteral("action.inspector.Zoom")});
}

TEST_F(PaletteView, AClickRunsItsOwnRowAndTheBackdropAndEscButtonClose)
{
    type(QStringLiteral("werkzeug"));
    ASSERT_GE(palette->results().size(), 3);
    const QString third = palette->results()[2]->id;
    auto* list = palette->findChild<PaletteResultList*>();
    QTest::mouseClick(list, Qt::LeftButton, {}, PaletteResultList::rowRect(2, list->width()).center());
    EXPECT_FALSE(session.showingCommands());
    EXPECT_EQ(recentEditorCommands(settings).value(0), third);

    // Pressing a row through assistive technology runs that row, too.
    session.setShowingCommands(true);
    palette->field()->setText(QStringLiteral("werkzeug"));
    const QString second = palette->results()[1]->id;
    QAccessible::queryAccessibleInterface(list)->child(1)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(session.showingCommands());
    EXPECT_EQ(recentEditorCommands(settings).value(0), second);

    session.setShowingCommands(true);
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(5, 680));
    EXPECT_FALSE(session.showingCommands());
    session.setShowingCommands(true);
    palette->findChild<QPushButton*>(QStringLiteral("paletteClose"))->click();
    EXPECT_FALSE(session.showingCommands());
    EXPECT_EQ(palette->findChild<QPushButton*>(QStringLiteral("paletteClose"))->accessibleName(),
              QStringLiteral("Befehlsmenü schließen"));
    EXPECT_EQ(palette->field()->placeholderText(), QStringLiteral("Befehl suchen"));
}

// Only a left button released on the row it went down on runs the row.
TEST_F(PaletteView, OnlyALeftClickReleasedOnItsRowRunsIt)
{
    type(QStringLiteral("werkzeug"));
    ASSERT_GE(palette->results().size(), 3);
    const QString second = palette->results()[1]->id;
    auto* list = palette->findChild<PaletteResultList*>();
    const auto row = [list](int position) { return PaletteResultList::rowRect(position, list->width()).center(); };
    struct Gesture {
        const char* what;
        Qt::MouseButton button;
        QPoint press, release;
        bool runs;
    };
    const Gesture gestures[] = {
        {"right click", Qt::RightButton, row(1), row(1), false},
        {"middle click", Qt::MiddleButton, row(1), row(1), false},
        {"moved to another row", Qt::LeftButton, row(1), row(2), false},
        {"moved off the list", Qt::LeftButton, row(1), QPoint(row(1).x(), list->height() + 40), false},
        {"left click", Qt::LeftButton, row(1), row(1), true},
    };
    for (const Gesture& g : gestures) {
        QTest::mousePress(list, g.button, {}, g.press);
        EXPECT_TRUE(session.showingCommands()) << g.what << ": ran on the press";
        QTest::mouseRelease(list, g.button, {}, g.release);
        EXPECT_EQ(!session.showingCommands(), g.runs) << g.what;
        EXPECT_EQ(recentEditorCommands(settings).isEmpty(), !g.runs) << g.what;
    }
    EXPECT_EQ(recentEditorCommands(settings), QStringList{second});
}

TEST_F(PaletteView, ClicksInsideTheCardKeepItOpenWithItsQuery)
{
    type(QStringLiteral("werkzeug"));
    auto* card = palette->findChild<QFrame*>(QStringLiteral("paletteCard"));
    QList<std::pair<QWidget*, QPoint>> clicks = {{card, QPoint(3, 3)}};
    for (auto* label : card->findChildren<QLabel*>())
        clicks.append({label, label->rect().center()}); // the magnifier and the footer
    ASSERT_EQ(clicks.size(), 3);
    for (const auto& [target, at] : clicks) {
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        EXPECT_TRUE(session.showingCommands()) << target->metaObject()->className();
    }
    EXPECT_EQ(palette->field()->text(), QStringLiteral("werkzeug"));
}

// The search field keeps the keys after a click on the list's scroll bar or padding.
TEST_F(PaletteView, ClicksOnTheListLeaveTheKeysWithTheField)
{
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    auto* scroll = palette->findChild<QScrollArea*>();
    auto* list = palette->findChild<PaletteResultList*>();
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() && bar->maximum() > 0; }));
    const QList<std::pair<QWidget*, QPoint>> clicks = {{bar, bar->rect().center()}, {list, QPoint(2, 2)}};
    for (const auto& [target, at] : clicks) {
        const char* what = target->metaObject()->className();
        palette->field()->clear();
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        ASSERT_TRUE(session.showingCommands()) << what;
        QWidget* keys = window.focusWidget();
        ASSERT_EQ(keys, palette->field()) << what << " took the focus: " << (keys ? keys->metaObject()->className() : "none");
        QTest::keyClicks(keys, QStringLiteral("zoom"));
        EXPECT_EQ(palette->field()->text(), QStringLiteral("zoom")) << what;
        QTest::keyClick(keys, Qt::Key_Down);
        EXPECT_EQ(palette->highlighted(), 1) << what;
    }
    window.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/palette-after-scrollbar-click.png"));
    QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(session.showingCommands());
}

TEST_F(PaletteView, OnlyCommandsThatCanRunNowAreListed)
{
    const auto listed = [this](const QString& id) {
        return std::ranges::any_of(palette->results(), [&](const EditorCommand* c) { return c->id == id; });
    };
    palette->field()->setText(QStringLiteral("rückgängig"));
    EXPECT_FALSE(listed(QStringLiteral("action.undo"))); // nothing to undo yet
    // The open palette follows the session.
    EditingProject changed = session.project();
    changed.zoomEnabled = false;
    session.setProject(changed);
    ASSERT_FALSE(palette->results().isEmpty());
    EXPECT_EQ(palette->results()[0]->id, QStringLiteral("action.undo"));
}

TEST_F(PaletteView, TheBackdropDimsTheWindowAndTheHighlightIsTintedWithTheAccent)
{
    window.setStyleSheet(QStringLiteral("background: white;"));
    type(QStringLiteral("zoom"));
    const QImage picture = window.grab().toImage();
    const QColor dimmed = picture.pixelColor(5, 690);
    EXPECT_NEAR(dimmed.red(), 255 * (1 - 0.43), 3);
    auto* list = palette->findChild<PaletteResultList*>();
    const QImage rows = list->grab().toImage();
    const QRect first = PaletteResultList::rowRect(0, list->width());
    const QRect second = PaletteResultList::rowRect(1, list->width());
    const QColor highlighted = rows.pixelColor(first.left() + 3, first.center().y());
    const QColor plain = rows.pixelColor(second.left() + 3, second.center().y());
    EXPECT_GT(highlighted.blue() - highlighted.green(), plain.blue() - plain.green() + 20);
}

} // namespace
