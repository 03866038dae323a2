#include "app/shell/AppMenuBar.h"

#include "app/shell/core/MenuCommands.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace vido {

QMenuBar* buildMenuBar(LibraryMenuCommands& library, EditorMenuCommands& editor, QAction* quit, QWidget* parent)
{
    const auto title = [](const char* german) { return QCoreApplication::translate("AppMenuBar", german); };
    auto* bar = new QMenuBar(parent);

    QMenu* application = bar->addMenu(QStringLiteral("BRISKTALLOW Vido"));
    application->addActions({library.about, library.checkForUpdates});
    application->addSeparator();
    application->addAction(quit);

    QMenu* file = bar->addMenu(title("Datei"));
    file->addActions({library.newRecording, library.recordings, library.exports, library.editVideo});
    file->addSeparator();
    file->addAction(editor.saveNow);
    file->addSeparator();
    file->addActions({editor.revealInFileManager, editor.projectCopy});

    QMenu* edit = bar->addMenu(title("Bearbeiten"));
    edit->addActions({editor.undo, editor.redo});
    edit->addSeparator();
    QMenu* sound = edit->addMenu(title("Ton"));
    sound->addActions({editor.newVoiceover, editor.transcript});

    QMenu* view = bar->addMenu(title("Ansicht"));
    view->addActions({editor.audioWorkshop, editor.fitPreview});
    view->addMenu(title("Vorschauzoom"))->addActions(editor.zoomLevels);
    view->addActions({editor.zoomIn, editor.zoomOut, editor.fullScreen, editor.inspector});

    bar->addMenu(title("Aufnahme"))->addAction(editor.scripts);
    bar->addMenu(title("Befehle"))->addAction(editor.commandPalette);
    bar->addMenu(title("Fenster"))->addAction(library.welcome);
    return bar;
}

} // namespace vido
