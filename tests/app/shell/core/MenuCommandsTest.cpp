#include "app/shell/core/MenuCommands.h"
#include "app/shell/core/MenuLayout.h"
#include "app/shell/core/ShellCommandTable.h"
#include "app/shell/core/ReleaseUpdates.h"
#include "app/shell/core/ShellFakes.h"
#include "app/shell/core/WindowSpecs.h"
#include "commands/CommandIds.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::testing;

namespace {

struct Recorded : UpdaterController {
    QStringList& calls;
    explicit Recorded(QStringList& c)
        : calls(c)
    {
    }
    void startUpdater() override { calls.append(QStringLiteral("start")); }
    void setAutomaticallyChecksForUpdates(bool automatic) override
    {
        calls.append(automatic ? QStringLiteral("automatic on") : QStringLiteral("automatic off"));
    }
    void checkForUpdates() override { calls.append(QStringLiteral("check")); }
};

class MenuCommandsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    FakeAlerts alerts;
    QStringList updater;
    ReleaseUpdates updates{settings, alerts, [this] { return std::make_unique<Recorded>(updater); },
                           QStringLiteral("host.example")};
    FakeEditor editor;
    QStringList opened;
    int quits = 0;
    OpenWindow openWindow = [this](WindowId id) { opened.append(windowSpec(id).name); };

    void registerFor(CommandRegistry& registry)
    {
        registerShellCommands(registry, {openWindow, editor, updates, [this] { ++quits; }});
    }
};

} // namespace

TEST_F(MenuCommandsTest, EveryMenuItemHasACommandAndShortcutsAreUnique)
{
    CommandRegistry registry;
    registerFor(registry);
    // That every item has a command, the editor's too, is the catalogue's test.
    const QStringList items = menuCommandIds(menuBarLayout(registry));
    EXPECT_EQ(items.count(CommandIds::quit), 1);

    QSet<QString> listed(items.begin(), items.end());
    EXPECT_EQ(listed.size(), items.size()) << "an item twice";
    QSet<QKeySequence> shortcuts;
    for (const Command& command : registry.commands()) {
        EXPECT_TRUE(listed.contains(command.id)) << "not in a menu: " << command.id.toStdString();
        if (command.shortcut.isEmpty())
            continue;
        EXPECT_FALSE(shortcuts.contains(command.shortcut)) << command.shortcut.toString().toStdString();
        shortcuts.insert(command.shortcut);
    }
}

// A registrant announces what its rules read; the actions catch up once,
// at the end of the turn, and a disabled command never runs from its action.
TEST_F(MenuCommandsTest, ActionsFollowTheRegistrysChangesAtTheEndOfTheTurn)
{
    CommandRegistry registry;
    bool on = true;
    bool shown = false;
    int runs = 0;
    registry.add({.id = CommandIds::transcript,
                  .title = QStringLiteral("Transkript öffnen"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F),
                  .run = [&runs] { ++runs; },
                  .enabled = [&on] { return on; },
                  .currentTitle = [&on] { return on ? QStringLiteral("an") : QStringLiteral("aus"); },
                  .currentShortcut = [&shown] { return shown ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_F); }});
    MenuCommands menus(registry);
    QAction* action = menus.action(CommandIds::transcript);
    EXPECT_EQ(action->text(), QStringLiteral("an"));
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));

    on = false;
    shown = true;
    emit registry.changes.changed();
    emit registry.changes.changed();
    EXPECT_TRUE(action->isEnabled()) << "one sync, after the turn";
    action->trigger();
    EXPECT_EQ(runs, 0) << "the rule is asked when the command runs";
    QCoreApplication::processEvents();
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(action->text(), QStringLiteral("aus"));
    EXPECT_TRUE(action->shortcut().isEmpty());
}

TEST_F(MenuCommandsTest, LibraryItemsOpenTheirWindowsAndTheEditorOnlyAfterAChosenFile)
{
    settings.setBool(QString::fromLatin1(ReleaseUpdates::consentKey), false);
    CommandRegistry registry;
    registerFor(registry);
    MenuCommands menus(registry);
    const auto action = [&](const char* id) { return menus.action(QString::fromLatin1(id)); };

    for (const char* id : {"welcome", "about", "checkForUpdates", "newRecording", "recordings", "exports", "scripts",
                           "editVideo", "quit"})
        EXPECT_TRUE(action(id)->isEnabled()) << id;
    EXPECT_EQ(action("quit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    action("quit")->trigger();
    EXPECT_EQ(quits, 1) << "the quit flow decides";
    EXPECT_EQ(action("newRecording")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(action("editVideo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    for (const char* id : {"welcome", "about", "newRecording", "recordings", "exports", "scripts"})
        action(id)->trigger();
    EXPECT_EQ(opened, (QStringList{"welcome", "about", "recorder", "library", "exports", "scripts"}));

    struct Case {
        const char* name;
        bool busy;
        std::optional<QString> chosen;
        QStringList calls;
        bool editorOpened;
    };
    for (const Case& c : {Case{"cancelled", false, std::nullopt, {"open panel"}, false},
                          Case{"busy", true, QStringLiteral("/m.mp4"), {"open panel"}, false},
                          Case{"chosen", false, QStringLiteral("/m.mp4"), {"open panel", "open /m.mp4"}, true}}) {
        SCOPED_TRACE(c.name);
        opened.clear();
        editor.calls.clear();
        editor.isBusy = c.busy;
        editor.chosenVideo = c.chosen;
        action("editVideo")->trigger();
        EXPECT_EQ(editor.calls, c.calls);
        EXPECT_EQ(opened, c.editorOpened ? QStringList{"editor"} : QStringList());
    }

    // The first manual check starts the updater with the stored answer, then checks.
    action("checkForUpdates")->trigger();
    action("checkForUpdates")->trigger();
    EXPECT_EQ(updater, (QStringList{"start", "automatic off", "check", "check"}));
    EXPECT_TRUE(alerts.shown.isEmpty());
}
