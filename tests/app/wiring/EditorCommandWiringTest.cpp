#include "app/wiring/EditorCommandWiring.h"

#include "commands/palette/CommandRun.h"
#include "commands/palette/EditorCommandList.h"
#include "editor/session/SessionEditFixture.h"
#include "looks/PresetLibrary.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

using namespace vido;
using namespace vido::test;

namespace {

// The palette's actions as the running application registers them.
struct EditorCommandWiring : SessionEdits {
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
    PresetLibrary presets{settings, folder.filePath(QStringLiteral("Nebula.btpreset"))};
    QWidget editorWindow;
    CommandRegistry registry;

    EditorCommandWiring()
    {
        registerPaletteActions(registry, session, presets, [this] { return &editorWindow; });
        editorWindow.show();
    }

    bool run(const QString& id)
    {
        for (const EditorCommand& command : paletteCommands(registry))
            if (command.id == id)
                return runEditorCommand(command, session, settings);
        ADD_FAILURE() << "no command " << id.toStdString();
        return false;
    }
};

TEST_F(EditorCommandWiring, TheTeamFolderCommandOpensTheFolderChooserOverTheEditor)
{
    const QString team = folder.filePath(QStringLiteral("Team"));
    ASSERT_TRUE(QDir().mkpath(team));
    session.setStatus({});
    ASSERT_TRUE(run(QStringLiteral("action.teamFolder")));
    auto* chooser = editorWindow.findChild<QFileDialog*>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowModality(), Qt::WindowModal);
    EXPECT_EQ(chooser->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(session.status().isEmpty()) << session.status().toStdString();

    chooser->setDirectory(team);
    chooser->selectFile(team);
    static_cast<QDialog*>(chooser)->accept(); // "Ordner auswählen"
    EXPECT_EQ(presets.teamFolder(), team);
}

} // namespace
