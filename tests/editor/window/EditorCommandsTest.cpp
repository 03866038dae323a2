#include "annotations/session/AnnotationFacet.h"
#include "commands/CommandIds.h"
#include "editor/session/SessionFixture.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "platform/settings/SettingsStore.h"
#include "speech/session/TranscriptFacet.h"
#include "export/session/ExportFacet.h"
#include "voiceover/session/VoiceoverFacet.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::SessionRig;
using enum CommandContext;

class EditorCommandsTest : public ::testing::Test {
protected:
    EditorCommandsTest()
    {
        rig->setUrl(QStringLiteral("/tmp/take.mp4"));
        registerEditorCommands(registry, *rig, preview, [this](WindowId id) { opened.append(id); });
    }

    // What the key filter does with a key pressed in the editor window.
    bool press(QKeyCombination key, bool repeat = false)
    {
        const Command* command = registry.forPlainKey(key, {application, editorWindow, timeline, stage}, repeat);
        if (command)
            command->run();
        return command;
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    SessionRig rig;
    EditorPreviewSettings preview{settings, *rig};
    QList<WindowId> opened;
    CommandRegistry registry;
};

TEST_F(EditorCommandsTest, EachStageKeyDrivesThePlayer)
{
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_J, Qt::Key_L, Qt::Key_K, Qt::Key_Left, Qt::Key_Right})
        EXPECT_TRUE(press(key)) << key;
    EXPECT_EQ(rig.player->toggles.size(), 1);
    EXPECT_EQ(rig.player->shuttles, (QList<float>{-1, 1}));
    EXPECT_EQ(rig.player->pauses, 1);
    EXPECT_EQ(rig.player->steps, (QList<int>{-1, 1}));

    EXPECT_TRUE(press(Qt::Key_Right, true)) << "a held arrow steps on";
    EXPECT_FALSE(press(Qt::Key_L, true)) << "a held letter does not";
    for (const QKeyCombination other : {Qt::SHIFT | Qt::Key_J, Qt::SHIFT | Qt::Key_L, QKeyCombination(Qt::Key_Escape)})
        EXPECT_FALSE(press(other)) << other.toCombined();
    EXPECT_EQ(rig.player->shuttles.size(), 2);
    for (const Command& command : registry.commands())
        EXPECT_EQ(registry.forPlainKey(command.shortcut[0], {application}), nullptr)
            << "none acts outside the editor: " << command.id.toStdString();
}

TEST_F(EditorCommandsTest, TheTimelineKeysEdit)
{
    rig->setDuration(10);
    rig->setPosition(5);
    EXPECT_TRUE(press(Qt::Key_S));
    EXPECT_EQ(rig->project().splitPoints, QList<double>{5});
    EXPECT_TRUE(rig->showingClips());
    EXPECT_TRUE(press(Qt::Key_T));
    EXPECT_FALSE(rig->showingClips());
    EXPECT_TRUE(press(Qt::Key_Z));
    EXPECT_EQ(rig->project().zooms.size(), 1);
    EXPECT_TRUE(press(Qt::Key_M));
    EXPECT_EQ(rig.player->placementsBegun, QList{Placement::cover()});
    rig->setPosition(0.01);
    EXPECT_FALSE(press(Qt::Key_S)) << "too near the in point";
}

TEST_F(EditorCommandsTest, NothingActsWhileTheKeysAreLocked)
{
    struct Case {
        const char* name;
        std::function<void(EditorSession&)> state;
    };
    const Case cases[] = {
        {"nothing open", [](EditorSession& s) { s.setUrl(std::nullopt); }},
        {"busy", [](EditorSession& s) { s.setBusy(true); }},
        {"placing", [](EditorSession& s) { s.setPlacement(Placement::cover()); }},
        {"command palette", [](EditorSession& s) { s.setShowingCommands(true); }},
    };
    for (const Case& c : cases) {
        SessionRig locked;
        locked->setUrl(QStringLiteral("/tmp/take.mp4"));
        locked->setDuration(10);
        locked->setPosition(5);
        CommandRegistry commands;
        registerEditorCommands(commands, *locked, preview, [this](WindowId id) { opened.append(id); });
        c.state(*locked);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_J, Qt::Key_K, Qt::Key_Right, Qt::Key_S, Qt::Key_Z,
                                  Qt::Key_T, Qt::Key_M})
            EXPECT_EQ(commands.forPlainKey(key, {editorWindow, timeline, stage}), nullptr) << c.name << " " << key;
        EXPECT_FALSE(commands.run(CommandIds::exportVideo)) << c.name;
        EXPECT_FALSE(ExportFacet(*locked).showingExport()) << c.name;
        EXPECT_TRUE(locked.player->toggles.isEmpty() && locked.player->steps.isEmpty() && locked.player->pauses == 0)
            << c.name;
        EXPECT_TRUE(locked->project().zooms.isEmpty()) << c.name;
    }
}

TEST_F(EditorCommandsTest, UndoRedoAndTheAudioWorkshopFollowTheSession)
{
    struct Case {
        const char* name;
        std::function<void(EditorSession&)> state;
        bool undo;
        bool workshop;
    };
    const Case cases[] = {
        {"idle project with history", [](EditorSession&) {}, true, true},
        {"busy", [](EditorSession& s) { s.setBusy(true); }, false, true},
        {"placing", [](EditorSession& s) { s.setPlacement(Placement::cover()); }, false, true},
        {"nothing open", [](EditorSession& s) { s.setUrl(std::nullopt); }, true, false},
    };
    for (const Case& c : cases) {
        SessionRig session;
        session->setUrl(QStringLiteral("/tmp/take.mp4"));
        session->setCanUndo(true);
        session->setCanRedo(true);
        CommandRegistry commands;
        registerEditorCommands(commands, *session, preview, [this](WindowId id) { opened.append(id); });
        c.state(*session);
        EXPECT_EQ(commands.find(CommandIds::undo)->isEnabled(), c.undo) << c.name;
        EXPECT_EQ(commands.find(CommandIds::redo)->isEnabled(), c.undo) << c.name;
        EXPECT_EQ(commands.find(CommandIds::audioWorkshop)->isEnabled(), c.workshop) << c.name;
    }
    EXPECT_TRUE(registry.run(CommandIds::audioWorkshop));
    EXPECT_EQ(opened, QList{WindowId::audio});
    EXPECT_EQ(registry.find(CommandIds::undo)->context, CommandContext::application) << "a menu item of every window";
}

TEST_F(EditorCommandsTest, ExportAndTheTimelineZoom)
{
    QSignalSpy zooms(&preview, &EditorPreviewSettings::timelineZoomRequested);
    EXPECT_TRUE(registry.run(CommandIds::exportVideo));
    EXPECT_TRUE(ExportFacet(*rig).showingExport());
    EXPECT_EQ(registry.find(CommandIds::exportVideo)->shortcut, QKeySequence(Qt::CTRL | Qt::Key_E));

    rig->setPlacement(Placement::cover());
    EXPECT_TRUE(registry.run(CommandIds::timelineZoomIn)) << "the timeline zooms while a placement goes on";
    EXPECT_TRUE(registry.run(CommandIds::timelineZoomOut));
    rig->setBusy(true);
    EXPECT_FALSE(registry.run(CommandIds::timelineZoomIn)) << "not while the block is locked";
    ASSERT_EQ(zooms.size(), 2);
    EXPECT_DOUBLE_EQ(zooms[0][0].toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(zooms[1][0].toDouble(), 0.8);
}

// The editor's menu items, their rules read off the session and the preview settings.
TEST_F(EditorCommandsTest, MenuItemsAreEnabledByTheSessionsState)
{
    const QString project = QStringLiteral("/p/Demo.btlive/recording.mp4");
    struct Case {
        const char* name;
        std::function<void(EditorSession&)> setUp;
        const char* enabled;
    };
    const Case cases[] = {
        {"no project", [](EditorSession&) {}, "fit,inspector,palette"},
        {"idle project",
         [&](EditorSession& s) {
             s.setUrl(project);
             s.setAudioTrackCount(1);
         },
         "fit,fullscreen,inspector,palette,save,reveal,copy,voiceover,transcript"},
        {"busy",
         [&](EditorSession& s) {
             s.setUrl(project);
             s.setBusy(true);
         },
         "fit,inspector,palette,reveal"},
        {"placing",
         [&](EditorSession& s) {
             s.setUrl(project);
             s.setPlacement(Placement::cover());
         },
         "fit,inspector,palette,save,reveal"},
        {"palette shown",
         [&](EditorSession& s) {
             s.setUrl(project);
             s.setShowingCommands(true);
         },
         "fit,inspector,palette,save,reveal,copy,voiceover"},
        {"loose movie", [](EditorSession& s) { s.setUrl(QStringLiteral("/p/movie.mp4")); },
         "fit,fullscreen,inspector,palette,save,reveal,voiceover"},
    };
    const std::pair<const char*, const QString&> names[] = {
        {"fit", CommandIds::fitPreview},        {"fullscreen", CommandIds::fullScreen},
        {"inspector", CommandIds::inspector},   {"palette", CommandIds::commandPalette},
        {"save", CommandIds::saveNow},          {"reveal", CommandIds::revealInFileManager},
        {"copy", CommandIds::projectCopy},      {"voiceover", CommandIds::newVoiceover},
        {"transcript", CommandIds::transcript}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionRig session;
        EditorPreviewSettings itsPreview{settings, *session};
        CommandRegistry commands;
        registerEditorCommands(commands, *session, itsPreview, [](WindowId) {});
        c.setUp(*session);
        QStringList on;
        for (const auto& [name, id] : names)
            if (commands.find(id)->isEnabled())
                on.append(QString::fromLatin1(name));
        EXPECT_EQ(on.join(u',').toStdString(), c.enabled);
    }
}

TEST_F(EditorCommandsTest, MenuItemsActAndTheirTitlesFollow)
{
    QSignalSpy changes(&registry.changes, &ChangeNotifier::changed);
    rig->setAudioTrackCount(2);
    EXPECT_GE(changes.count(), 1) << "the menus hear of what the rules read";
    const QKeySequence find(Qt::CTRL | Qt::Key_F);
    EXPECT_EQ(registry.find(CommandIds::transcript)->shortcutNow(), find);
    EXPECT_TRUE(registry.run(CommandIds::transcript));
    EXPECT_TRUE(TranscriptFacet(*rig).showingTranscript());
    EXPECT_TRUE(registry.find(CommandIds::transcript)->shortcutNow().isEmpty()) << "Ctrl+F is the panel's own now";
    EXPECT_TRUE(registry.run(CommandIds::transcript));
    EXPECT_TRUE(TranscriptFacet(*rig).showingTranscript()) << "choosing it again leaves the panel shown";

    const Command* inspector = registry.find(CommandIds::inspector);
    EXPECT_EQ(inspector->titleNow(), QStringLiteral("Inspector ausblenden"));
    changes.clear();
    EXPECT_TRUE(registry.run(CommandIds::inspector));
    EXPECT_FALSE(preview.inspectorVisible());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(inspector->titleNow(), QStringLiteral("Inspector einblenden"));
    EXPECT_EQ(registry.find(CommandIds::fullScreen)->titleNow(), QStringLiteral("Vollbild-Vorschau"));

    EXPECT_TRUE(registry.run(CommandIds::newVoiceover));
    EXPECT_TRUE(VoiceoverFacet(*rig).showingVoiceover());
    EXPECT_TRUE(registry.run(CommandIds::commandPalette));
    EXPECT_TRUE(rig->showingCommands());
    EXPECT_FALSE(registry.run(CommandIds::fullScreen)) << "the palette disables it";
}

// Escape ends one thing at a time; Return only applies a crop.
TEST_F(EditorCommandsTest, EscapeAndReturnEndWhatGoesOn)
{
    const auto key = [this](Qt::Key key) { return press(QKeyCombination(key)); };
    AnnotationFacet(*rig).setAnnotationTool(Annotation::Kind::rectangle);
    rig->setPlacement(Placement::cover());
    EXPECT_FALSE(key(Qt::Key_Return)) << "a cover is drawn, not applied";
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(rig.player->placementEnds, 1);
    EXPECT_TRUE(AnnotationFacet(*rig).annotationTool()) << "the placement first";
    rig->setPlacement(std::nullopt);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(AnnotationFacet(*rig).annotationTool());
    EXPECT_FALSE(rig->project().annotations);
    EXPECT_FALSE(key(Qt::Key_Escape)) << "nothing left: the key goes on to the focused control";

    rig->setPlacement(Placement::crop());
    const Command* apply = registry.forPlainKey(QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), {editorWindow});
    ASSERT_TRUE(apply) << "the keypad's Enter is Return";
    EXPECT_EQ(apply->id, CommandIds::applyCrop);
    EXPECT_EQ(registry.forPlainKey(Qt::Key_Return, {stage, timeline}), nullptr) << "the editor window's key";
}

TEST_F(EditorCommandsTest, PreviewZoomItemsStepAndClamp)
{
    EXPECT_EQ(registry.find(CommandIds::zoomFit)->title, QStringLiteral("Einpassen"));
    EXPECT_EQ(registry.find(CommandIds::zoomActual)->shortcut, QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_TRUE(registry.find(CommandIds::zoomHalf)->shortcut.isEmpty());
    EXPECT_EQ(registry.find(CommandIds::fitPreview)->shortcut, QKeySequence(Qt::CTRL | Qt::Key_0));
    struct Case {
        PreviewZoom from;
        const QString& id;
        PreviewZoom to;
    };
    for (const Case& c : {Case{PreviewZoom::Fit, CommandIds::zoomIn, PreviewZoom::Half},
                          Case{PreviewZoom::Actual, CommandIds::zoomIn, PreviewZoom::Double},
                          Case{PreviewZoom::Double, CommandIds::zoomIn, PreviewZoom::Double},
                          Case{PreviewZoom::Half, CommandIds::zoomOut, PreviewZoom::Fit},
                          Case{PreviewZoom::Fit, CommandIds::zoomOut, PreviewZoom::Fit},
                          Case{PreviewZoom::Double, CommandIds::fitPreview, PreviewZoom::Fit},
                          Case{PreviewZoom::Fit, CommandIds::zoomActual, PreviewZoom::Actual}}) {
        preview.setZoom(c.from);
        EXPECT_TRUE(registry.run(c.id));
        EXPECT_EQ(preview.zoom(), c.to) << c.id.toStdString() << " from " << int(c.from);
    }
}

} // namespace
} // namespace vido
