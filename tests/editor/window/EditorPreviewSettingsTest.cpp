#include "commands/CommandIds.h"
#include "editor/session/EditorSession.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QJsonValue>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {

class EditorPreviewSettingsTest : public ::testing::Test {
protected:
    QString settingsPath() const { return dir_.filePath(QStringLiteral("settings.json")); }

    QTemporaryDir dir_;
    EditorSession session_;
};

TEST_F(EditorPreviewSettingsTest, TheInspectorColumnIsShownUnlessFalseWasStored)
{
    const QList<std::pair<QJsonValue, bool>> cases{
        {QJsonValue::Undefined, true},
        {QStringLiteral("nein"), true},
        {0, true},
        {false, false},
        {true, true},
    };
    for (const auto& [stored, expected] : cases) {
        SettingsStore store(settingsPath());
        store.setValue(EditorPreviewSettings::inspectorVisibleKey, stored);
        EXPECT_EQ(EditorPreviewSettings(store, session_).inspectorVisible(), expected)
            << stored.toVariant().toString().toStdString();
    }
}

TEST_F(EditorPreviewSettingsTest, EveryAssignmentIsStoredAndSurvivesARestart)
{
    {
        SettingsStore store(settingsPath());
        store.setString(EditorPreviewSettings::inspectorVisibleKey, QStringLiteral("x"));
        EditorPreviewSettings settings(store, session_);
        int changes = 0;
        QObject::connect(&settings, &EditorPreviewSettings::changed, [&changes] { ++changes; });
        settings.setInspectorVisible(true); // unchanged, still written over the text
        EXPECT_EQ(store.boolValue(EditorPreviewSettings::inspectorVisibleKey), true);
        EXPECT_EQ(changes, 0);
        settings.setInspectorVisible(false);
        EXPECT_EQ(changes, 1);
    }
    SettingsStore reopened(settingsPath());
    EXPECT_FALSE(EditorPreviewSettings(reopened, session_).inspectorVisible());
}

class FullScreenTest : public EditorPreviewSettingsTest {
protected:
    FullScreenTest()
        : store_(settingsPath())
        , settings_(store_, session_)
    {
        session_.setUrl(QStringLiteral("/tmp/Demo.btlive/recording.mp4"));
        editor_.resize(400, 300);
        editor_.show();
    }

    SettingsStore store_;
    EditorPreviewSettings settings_;
    QWidget editor_;
};

TEST_F(FullScreenTest, EnteringOpensOneBlackWindowOverTheEditorsScreen)
{
    settings_.enterFullScreen(&editor_);
    settings_.enterFullScreen(&editor_);
    ASSERT_TRUE(settings_.isFullScreen());
    PreviewWindow* window = settings_.previewWindow();
    int previewWindows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        previewWindows += qobject_cast<PreviewWindow*>(top) && top->isVisible();
    EXPECT_EQ(previewWindows, 1);
    EXPECT_EQ(window->accessibleName(), QStringLiteral("Vollbild-Vorschau"));
    EXPECT_EQ(window->screen(), editor_.screen());
    EXPECT_EQ(window->geometry(), editor_.screen()->geometry());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->grab().toImage().pixelColor(10, 10), QColor(Qt::black));
    settings_.exitFullScreen(false);
    EXPECT_FALSE(settings_.isFullScreen());
    settings_.exitFullScreen(true); // nothing to leave
    EXPECT_FALSE(settings_.isFullScreen());
}

TEST_F(FullScreenTest, NothingWhileASheetIsUpOnTheEditorWindow)
{
    QDialog sheet(&editor_);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    settings_.enterFullScreen(&editor_);
    EXPECT_FALSE(settings_.isFullScreen());
    sheet.hide();
    settings_.enterFullScreen(&editor_);
    EXPECT_TRUE(settings_.isFullScreen());
    settings_.exitFullScreen(false);
}

TEST_F(FullScreenTest, EachExitEndsIt)
{
    const QString other = QStringLiteral("/tmp/Other.btlive/recording.mp4");
    struct Case {
        const char* name;
        std::function<void()> exit;
    };
    const QList<Case> cases{
        {"escape in the full-screen stage",
         [this] {
             CommandRegistry commands;
             registerEditorCommands(commands, session_, settings_, [](WindowId) {});
             const Command* escape = commands.forPlainKey(Qt::Key_Escape, {CommandContext::stage});
             ASSERT_TRUE(escape);
             escape->run();
         }},
        {"the window manager closes it",
         [this] {
             QCloseEvent close;
             QApplication::sendEvent(settings_.previewWindow(), &close);
         }},
        {"the application resigns", [] { emit qApp->applicationStateChanged(Qt::ApplicationInactive); }},
        {"the editor window closes",
         [this] {
             QCloseEvent close;
             QApplication::sendEvent(&editor_, &close);
         }},
        {"another project opens", [this, other] { session_.setUrl(other); }},
    };
    for (const Case& c : cases) {
        settings_.enterFullScreen(&editor_);
        ASSERT_TRUE(settings_.isFullScreen()) << c.name;
        emit qApp->applicationStateChanged(Qt::ApplicationActive); // not an exit
        EXPECT_TRUE(settings_.isFullScreen()) << c.name;
        c.exit();
        EXPECT_FALSE(settings_.isFullScreen()) << c.name;
        EXPECT_EQ(settings_.previewWindow(), nullptr) << c.name;
    }
    // Once left, none of them does anything more.
    session_.setUrl(std::nullopt);
    EXPECT_FALSE(settings_.isFullScreen());
}

// The left window's views hold the session: they go with the settings, before
// the session, not at some later turn of the event loop.
TEST_F(FullScreenTest, ALeftWindowGoesWithTheSettings)
{
    QList<QPointer<QWidget>> contents;
    {
        EditorPreviewSettings settings(store_, session_);
        settings.setFullScreenContent([&contents](EditorSession&, QWidget* parent) {
            contents.append(new QWidget(parent));
            return contents.last().data();
        });
        for (int i = 0; i < 2; ++i) {
            settings.enterFullScreen(&editor_);
            settings.exitFullScreen(false);
        }
        ASSERT_EQ(contents.size(), 2);
        EXPECT_TRUE(contents.last()) << "deleted later";
    }
    for (const QPointer<QWidget>& content : contents)
        EXPECT_FALSE(content);
}

} // namespace
} // namespace vido
