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
    FakePreview preview;
    QStringList opened;
    int quits = 0;
    OpenWindow openWindow = [this](WindowId id) { opened.append(windowSpec(id).name); };

    void registerFor(CommandRegistry& registry, FakeEditor& session, FakePreview& settings)
    {
        registerShellCommands(registry, {openWindow, session, settings, updates, [this] { ++quits; }});
    }
};

} // namespace

TEST_F(MenuCommandsTest, EnabledStatesFollowTheSession)
{
    const QString project = QStringLiteral("/p/Demo.btlive/recording.mp4");
    struct Case {
        const char* name;
        std::function<void(FakeEditor&, FakePreview&)> setUp;
        const char* enabled;
    };
    const Case cases[] = {
        {"no project", [](FakeEditor&, FakePreview&) {}, "fit,inspector,scripts,palette"},
        {"idle project",
         [&](FakeEditor& e, FakePreview&) {
             e.openUrl = project, e.package = QStringLiteral("/p/Demo.btlive");
             e.audioTracks = 1;
         },
         "fit,fullscreen,inspector,scripts,palette,save,reveal,copy,voiceover,transcript"},
        {"busy",
         [&](FakeEditor& e, FakePreview&) {
             e.openUrl = project, e.package = QStringLiteral("/p/Demo.btlive");
             e.isBusy = true;
         },
         "fit,inspector,scripts,palette,reveal"},
        {"placing",
         [&](FakeEditor& e, FakePreview&) {
             e.openUrl = project, e.package = QStringLiteral("/p/Demo.btlive");
             e.isPlacing = true;
         },
         "fit,inspector,scripts,palette,save,reveal"},
        {"full screen while busy, placing and with the palette",
         [&](FakeEditor& e, FakePreview& p) {
             e.openUrl = project, e.isBusy = e.isPlacing = e.commands = true;
             p.fullScreen = true;
         },
         "fit,fullscreen,inspector,scripts,palette,reveal"},
        {"palette shown",
         [&](FakeEditor& e, FakePreview&) { e.openUrl = project, e.commands = true; },
         "fit,inspector,scripts,palette,save,reveal,voiceover"},
        {"loose movie",
         [](FakeEditor& e, FakePreview&) { e.openUrl = QStringLiteral("/p/movie.mp4"); },
         "fit,fullscreen,inspector,scripts,palette,save,reveal,voiceover"},
    };
    const std::pair<const char*, const char*> names[] = {
        {"fit", "fitPreview"},         {"fullscreen", "fullScreen"},
        {"inspector", "inspector"},    {"scripts", "scripts"},    {"palette", "commandPalette"},
        {"save", "saveNow"},           {"reveal", "revealInFileManager"},
        {"copy", "projectCopy"},       {"voiceover", "newVoiceover"},
        {"transcript", "transcript"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEditor session;
        FakePreview settings;
        CommandRegistry registry;
        registerFor(registry, session, settings);
        c.setUp(session, settings);
        QStringList on;
        for (const auto& [name, id] : names)
            if (registry.find(QString::fromLatin1(id))->isEnabled())
                on.append(QString::fromLatin1(name));
        EXPECT_EQ(on.join(u','), QString::fromLatin1(c.enabled));
    }
}

TEST_F(MenuCommandsTest, EveryMenuItemHasACommandAndShortcutsAreUnique)
{
    CommandRegistry registry;
    registerFor(registry, editor, preview);
    // That every item has a command, the editor's too, is the catalogue's test.
    const QStringList items = menuCommandIds();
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

TEST_F(MenuCommandsTest, TitlesAndTheTranscriptShortcutFollowAtTheEndOfTheTurn)
{
    CommandRegistry registry;
    registerFor(registry, editor, preview);
    MenuCommands menus(registry, {&editor.changes, &preview.changes});
    QAction* fullScreen = menus.action(QStringLiteral("fullScreen"));
    QAction* inspector = menus.action(QStringLiteral("inspector"));
    QAction* transcript = menus.action(QStringLiteral("transcript"));
    EXPECT_EQ(fullScreen->text(), QStringLiteral("Vollbild-Vorschau"));
    EXPECT_EQ(inspector->text(), QStringLiteral("Inspector ausblenden"));
    EXPECT_EQ(transcript->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));

    preview.fullScreen = true;
    preview.inspector = false;
    editor.audioTracks = 2;
    emit preview.changes.changed();
    emit editor.changes.changed();
    EXPECT_EQ(fullScreen->text(), QStringLiteral("Vollbild-Vorschau")) << "one sync, after the turn";
    QCoreApplication::processEvents();
    EXPECT_EQ(fullScreen->text(), QStringLiteral("Vollbild-Vorschau beenden"));
    EXPECT_EQ(inspector->text(), QStringLiteral("Inspector einblenden"));

    transcript->trigger();
    EXPECT_TRUE(editor.transcriptShown);
    emit editor.changes.changed();
    QCoreApplication::processEvents();
    EXPECT_TRUE(transcript->shortcut().isEmpty());
    transcript->trigger();
    EXPECT_TRUE(editor.transcriptShown) << "choosing it again leaves the panel shown";
}

TEST_F(MenuCommandsTest, ZoomItemsStepAndClamp)
{
    CommandRegistry registry;
    registerFor(registry, editor, preview);
    MenuCommands menus(registry, {&editor.changes, &preview.changes});
    const auto action = [&](const char* id) { return menus.action(QString::fromLatin1(id)); };
    EXPECT_EQ(action("zoomFit")->text(), QStringLiteral("Einpassen"));
    EXPECT_EQ(action("zoomActual")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_TRUE(action("zoomHalf")->shortcut().isEmpty());
    EXPECT_TRUE(action("zoomDouble")->shortcut().isEmpty());
    EXPECT_EQ(action("fitPreview")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));

    struct Case {
        PreviewZoom from;
        QAction* action;
        PreviewZoom to;
    };
    for (const Case& c : {Case{PreviewZoom::Fit, action("zoomIn"), PreviewZoom::Half},
                          Case{PreviewZoom::Actual, action("zoomIn"), PreviewZoom::Double},
                          Case{PreviewZoom::Double, action("zoomIn"), PreviewZoom::Double},
                          Case{PreviewZoom::Half, action("zoomOut"), PreviewZoom::Fit},
                          Case{PreviewZoom::Fit, action("zoomOut"), PreviewZoom::Fit},
                          Case{PreviewZoom::Double, action("fitPreview"), PreviewZoom::Fit},
                          Case{PreviewZoom::Fit, action("zoomActual"), PreviewZoom::Actual}}) {
        preview.level = c.from;
        c.action->trigger();
        EXPECT_EQ(preview.level, c.to) << c.action->text().toStdString() << " from " << int(c.from);
    }
}

TEST_F(MenuCommandsTest, ItemsCallTheSessionAndPreview)
{
    editor.openUrl = QStringLiteral("/p/Demo.btlive/recording.mp4");
    editor.package = QStringLiteral("/p/Demo.btlive");
    CommandRegistry registry;
    registerFor(registry, editor, preview);
    MenuCommands menus(registry, {&editor.changes, &preview.changes});
    const auto trigger = [&](const char* id) { menus.action(QString::fromLatin1(id))->trigger(); };
    editor.expectForce = true;
    trigger("saveNow"); // also without unsaved changes
    EXPECT_EQ(editor.saves, 1);
    for (const char* id : {"revealInFileManager", "projectCopy", "newVoiceover"})
        trigger(id);
    EXPECT_EQ(editor.calls, (QStringList{"reveal", "project copy", "new voiceover"}));
    trigger("fullScreen");
    EXPECT_EQ(preview.toggles, 1);
    trigger("commandPalette");
    EXPECT_TRUE(editor.commands);
    trigger("fullScreen");
    EXPECT_EQ(preview.toggles, 1) << "the palette disables it at once, before the menus' next sync";
    trigger("inspector");
    EXPECT_FALSE(preview.inspector);
    trigger("scripts");
    EXPECT_EQ(opened, QStringList{"scripts"});
}

TEST_F(MenuCommandsTest, LibraryItemsOpenTheirWindowsAndTheEditorOnlyAfterAChosenFile)
{
    settings.setBool(QString::fromLatin1(ReleaseUpdates::consentKey), false);
    CommandRegistry registry;
    registerFor(registry, editor, preview);
    MenuCommands menus(registry, {&editor.changes, &preview.changes});
    const auto action = [&](const char* id) { return menus.action(QString::fromLatin1(id)); };

    for (const char* id :
         {"welcome", "about", "checkForUpdates", "newRecording", "recordings", "exports", "editVideo", "quit"})
        EXPECT_TRUE(action(id)->isEnabled()) << id;
    EXPECT_EQ(action("quit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    action("quit")->trigger();
    EXPECT_EQ(quits, 1) << "the quit flow decides";
    EXPECT_EQ(action("newRecording")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(action("editVideo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    for (const char* id : {"welcome", "about", "newRecording", "recordings", "exports"})
        action(id)->trigger();
    EXPECT_EQ(opened, (QStringList{"welcome", "about", "recorder", "library", "exports"}));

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
