#include "app/wiring/ShellEditorAdapter.h"
#include "app/wiring/ShellPreviewAdapter.h"
#include "platform/settings/SettingsStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vido;

TEST(ShellPreviewAdapter, TheMenuTogglesFullScreenOverTheEditorWindowOnlyWhenTheEditorMay)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    EditorSession session;
    ShellEditorAdapter editor(session);
    EditorPreviewSettings settings(store, session);
    QWidget* editorWindow = nullptr;
    ShellPreviewAdapter preview(settings, [&editorWindow] { return editorWindow; });
    QSignalSpy changes(&preview.changes, &ChangeNotifier::changed);

    preview.setInspectorVisible(false);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store.boolValue(EditorPreviewSettings::inspectorVisibleKey), false);

    QWidget window;
    window.show();
    preview.toggleFullScreen(editor);
    EXPECT_FALSE(preview.isFullScreen()) << "no editor window open";
    editorWindow = &window;
    preview.toggleFullScreen(editor);
    EXPECT_FALSE(preview.isFullScreen()) << "nothing open in the editor";

    session.setUrl(QStringLiteral("/tmp/Demo.btlive/recording.mp4"));
    session.setBusy(true);
    preview.toggleFullScreen(editor);
    EXPECT_FALSE(preview.isFullScreen()) << "busy";
    session.setBusy(false);

    preview.toggleFullScreen(editor);
    EXPECT_TRUE(preview.isFullScreen());
    session.setShowingCommands(true); // a full-screen preview may always be left
    preview.toggleFullScreen(editor);
    EXPECT_FALSE(preview.isFullScreen());
}
