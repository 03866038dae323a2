#include "app/shell/core/MenuCommands.h"
#include "app/shell/core/ReleaseUpdates.h"
#include "app/shell/core/ShellFakes.h"
#include "app/shell/core/WindowSpecs.h"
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
    FakeEditor editor;
    FakePreview preview;
    QStringList opened;
    OpenWindow openWindow = [this](WindowId id) { opened.append(windowSpec(id).name); };
};

QString enabledOf(const QList<std::pair<const char*, QAction*>>& items)
{
    QStringList on;
    for (const auto& [name, action] : items)
        if (action->isEnabled())
            on.append(QString::fromLatin1(name));
    return on.join(u',');
}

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
        {"idle project with history",
         [&](FakeEditor& e, FakePreview&) {
             e.openUrl = project, e.package = QStringLiteral("/p/Demo.btlive"), e.undoable = e.redoable = true;
             e.audioTracks = 1;
         },
         "workshop,fit,fullscreen,inspector,scripts,palette,save,reveal,copy,voiceover,transcript,undo,redo"},
        {"busy",
         [&](FakeEditor& e, FakePreview&) {
             e.openUrl = project, e.package = QStringLiteral("/p/Demo.btlive"), e.undoable = e.redoable = true;
             e.isBusy = true;
         },
         "workshop,fit,inspector,scripts,palette,reveal"},
        {"placing",
         [&](FakeEditor& e, FakePreview&) {
             e.openUrl = project, e.package = QStringLiteral("/p/Demo.btlive"), e.undoable = e.redoable = true;
             e.isPlacing = true;
         },
         "workshop,fit,inspector,scripts,palette,save,reveal"},
        {"full screen while busy, placing and with the palette",
         [&](FakeEditor& e, FakePreview& p) {
             e.openUrl = project, e.isBusy = e.isPlacing = e.commands = true;
             p.fullScreen = true;
         },
         "workshop,fit,fullscreen,inspector,scripts,palette,reveal"},
        {"palette shown",
         [&](FakeEditor& e, FakePreview&) { e.openUrl = project, e.commands = true; },
         "workshop,fit,inspector,scripts,palette,save,reveal,voiceover"},
        {"loose movie",
         [](FakeEditor& e, FakePreview&) { e.openUrl = QStringLiteral("/p/movie.mp4"); },
         "workshop,fit,fullscreen,inspector,scripts,palette,save,reveal,voiceover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEditor session;
        FakePreview settings;
        EditorMenuCommands menus(openWindow, session, settings);
        c.setUp(session, settings);
        emit session.changes.changed();
        QCoreApplication::processEvents();
        const QList<std::pair<const char*, QAction*>> items{
            {"workshop", menus.audioWorkshop}, {"fit", menus.fitPreview},     {"fullscreen", menus.fullScreen},
            {"inspector", menus.inspector},    {"scripts", menus.scripts},    {"palette", menus.commandPalette},
            {"save", menus.saveNow},           {"reveal", menus.revealInFileManager},
            {"copy", menus.projectCopy},       {"voiceover", menus.newVoiceover},
            {"transcript", menus.transcript},  {"undo", menus.undo},          {"redo", menus.redo}};
        EXPECT_EQ(enabledOf(items), QString::fromLatin1(c.enabled));
    }
}

TEST_F(MenuCommandsTest, TitlesAndTheTranscriptShortcutFollowAtTheEndOfTheTurn)
{
    EditorMenuCommands menus(openWindow, editor, preview);
    EXPECT_EQ(menus.fullScreen->text(), QStringLiteral("Vollbild-Vorschau"));
    EXPECT_EQ(menus.inspector->text(), QStringLiteral("Inspector ausblenden"));
    EXPECT_EQ(menus.transcript->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(menus.undo->text(), QStringLiteral("Rückgängig"));

    preview.fullScreen = true;
    preview.inspector = false;
    editor.audioTracks = 2;
    emit preview.changes.changed();
    emit editor.changes.changed();
    EXPECT_EQ(menus.fullScreen->text(), QStringLiteral("Vollbild-Vorschau")) << "one sync, after the turn";
    QCoreApplication::processEvents();
    EXPECT_EQ(menus.fullScreen->text(), QStringLiteral("Vollbild-Vorschau beenden"));
    EXPECT_EQ(menus.inspector->text(), QStringLiteral("Inspector einblenden"));

    menus.transcript->trigger();
    EXPECT_TRUE(editor.transcriptShown);
    emit editor.changes.changed();
    QCoreApplication::processEvents();
    EXPECT_TRUE(menus.transcript->shortcut().isEmpty());
    menus.transcript->trigger();
    EXPECT_TRUE(editor.transcriptShown) << "choosing it again leaves the panel shown";
    EXPECT_EQ(menus.undo->text(), QStringLiteral("Rückgängig"));
}

TEST_F(MenuCommandsTest, ZoomItemsStepAndClamp)
{
    EditorMenuCommands menus(openWindow, editor, preview);
    ASSERT_EQ(menus.zoomLevels.size(), 4);
    EXPECT_EQ(menus.zoomLevels[0]->text(), QStringLiteral("Einpassen"));
    EXPECT_EQ(menus.zoomLevels[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_TRUE(menus.zoomLevels[1]->shortcut().isEmpty());
    EXPECT_TRUE(menus.zoomLevels[3]->shortcut().isEmpty());
    EXPECT_EQ(menus.fitPreview->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));

    struct Case {
        PreviewZoom from;
        QAction* action;
        PreviewZoom to;
    };
    for (const Case& c : {Case{PreviewZoom::Fit, menus.zoomIn, PreviewZoom::Half},
                          Case{PreviewZoom::Actual, menus.zoomIn, PreviewZoom::Double},
                          Case{PreviewZoom::Double, menus.zoomIn, PreviewZoom::Double},
                          Case{PreviewZoom::Half, menus.zoomOut, PreviewZoom::Fit},
                          Case{PreviewZoom::Fit, menus.zoomOut, PreviewZoom::Fit},
                          Case{PreviewZoom::Double, menus.fitPreview, PreviewZoom::Fit},
                          Case{PreviewZoom::Fit, menus.zoomLevels[2], PreviewZoom::Actual}}) {
        preview.level = c.from;
        c.action->trigger();
        EXPECT_EQ(preview.level, c.to) << c.action->text().toStdString() << " from " << int(c.from);
    }
}

TEST_F(MenuCommandsTest, ItemsCallTheSessionAndPreview)
{
    editor.openUrl = QStringLiteral("/p/Demo.btlive/recording.mp4");
    editor.package = QStringLiteral("/p/Demo.btlive");
    editor.undoable = editor.redoable = true;
    EditorMenuCommands menus(openWindow, editor, preview);
    editor.expectForce = true;
    menus.saveNow->trigger(); // also without unsaved changes
    EXPECT_EQ(editor.saves, 1);
    menus.undo->trigger();
    menus.redo->trigger();
    menus.revealInFileManager->trigger();
    menus.projectCopy->trigger();
    menus.newVoiceover->trigger();
    EXPECT_EQ(editor.calls, (QStringList{"undo", "redo", "reveal", "project copy", "new voiceover"}));
    menus.commandPalette->trigger();
    EXPECT_TRUE(editor.commands);
    menus.inspector->trigger();
    EXPECT_FALSE(preview.inspector);
    menus.fullScreen->trigger();
    EXPECT_EQ(preview.toggles, 1);
    menus.audioWorkshop->trigger();
    menus.scripts->trigger();
    EXPECT_EQ(opened, (QStringList{"audio", "scripts"}));
}

TEST_F(MenuCommandsTest, LibraryItemsOpenTheirWindowsAndTheEditorOnlyAfterAChosenFile)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    settings.setBool(QString::fromLatin1(ReleaseUpdates::consentKey), false);
    FakeAlerts alerts;
    QStringList updater;
    ReleaseUpdates updates(settings, alerts, [&] { return std::make_unique<Recorded>(updater); },
                           QStringLiteral("host.example"));
    LibraryMenuCommands menus(openWindow, editor, updates);

    for (QAction* action : menus.actions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    EXPECT_EQ(menus.newRecording->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(menus.editVideo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    for (QAction* action : {menus.welcome, menus.about, menus.newRecording, menus.recordings, menus.exports})
        action->trigger();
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
        menus.editVideo->trigger();
        EXPECT_EQ(editor.calls, c.calls);
        EXPECT_EQ(opened, c.editorOpened ? QStringList{"editor"} : QStringList());
    }

    // The first manual check starts the updater with the stored answer, then checks.
    menus.checkForUpdates->trigger();
    menus.checkForUpdates->trigger();
    EXPECT_EQ(updater, (QStringList{"start", "automatic off", "check", "check"}));
    EXPECT_TRUE(alerts.shown.isEmpty());
}
