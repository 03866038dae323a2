#include "app/core/MenuCommands.h"

#include "app/core/EditorMenuState.h"
#include "app/core/ReleaseUpdates.h"

#include <QCoreApplication>
#include <QTimer>

namespace vido {

namespace {

QAction* makeAction(QObject* parent, const char* title, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(QCoreApplication::translate("MenuCommands", title), parent);
    action->setShortcut(shortcut);
    return action;
}

} // namespace

LibraryMenuCommands::LibraryMenuCommands(OpenWindow openWindow, ShellEditorSession& editor, ReleaseUpdates& updates,
                                         QObject* parent)
    : QObject(parent)
    , welcome(makeAction(this, "Willkommen"))
    , about(makeAction(this, "Über BRISKTALLOW VIDO"))
    , checkForUpdates(makeAction(this, "Nach Updates suchen …"))
    , newRecording(makeAction(this, "Neue Aufnahme", QKeySequence(Qt::CTRL | Qt::Key_N)))
    , recordings(makeAction(this, "Aufnahmen"))
    , exports(makeAction(this, "Exporte"))
    , editVideo(makeAction(this, "Video bearbeiten …", QKeySequence(Qt::CTRL | Qt::Key_O)))
    , openWindow_(std::move(openWindow))
    , editor_(editor)
{
    const auto opens = [this](QAction* action, const char* id) {
        connect(action, &QAction::triggered, this, [this, id] { openWindow_(QString::fromLatin1(id)); });
    };
    opens(welcome, "welcome");
    opens(about, "about");
    opens(newRecording, "recorder");
    opens(recordings, "library");
    opens(exports, "exports");
    connect(checkForUpdates, &QAction::triggered, this, [&updates] { updates.checkForUpdates(); });
    connect(editVideo, &QAction::triggered, this, [this] { openVideo(); });
}

QList<QAction*> LibraryMenuCommands::actions() const
{
    return {welcome, about, checkForUpdates, newRecording, recordings, exports, editVideo};
}

QCoro::Task<> LibraryMenuCommands::openVideo()
{
    // Named before it is tested: GCC 12 may resume a coroutine at a wrong
    // address after a co_await that is a condition.
    const bool chosen = co_await editor_.openVideo();
    if (chosen)
        openWindow_(QStringLiteral("editor"));
}

EditorMenuCommands::EditorMenuCommands(OpenWindow openWindow, ShellEditorSession& editor,
                                       ShellPreviewSettings& preview, QObject* parent)
    : QObject(parent)
    , audioWorkshop(makeAction(this, "Ton-Werkstatt öffnen", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A)))
    , fitPreview(makeAction(this, "Vorschau einpassen", QKeySequence(Qt::CTRL | Qt::Key_0)))
    , zoomIn(makeAction(this, "Vorschau vergrößern", QKeySequence(Qt::CTRL | Qt::Key_Plus)))
    , zoomOut(makeAction(this, "Vorschau verkleinern", QKeySequence(Qt::CTRL | Qt::Key_Minus)))
    , fullScreen(makeAction(this, "Vollbild-Vorschau", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)))
    , inspector(makeAction(this, "Inspector einblenden", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)))
    , scripts(makeAction(this, "Skripte und Teleprompter …"))
    , commandPalette(makeAction(this, "Befehlsmenü öffnen", QKeySequence(Qt::CTRL | Qt::Key_K)))
    , saveNow(makeAction(this, "Sofort sichern", QKeySequence(Qt::CTRL | Qt::Key_S)))
    , revealInFileManager(makeAction(this, "Im Dateimanager zeigen"))
    , projectCopy(makeAction(this, "Projektkopie zum Teilen …"))
    , newVoiceover(makeAction(this, "Sprachkommentar erstellen …"))
    , transcript(makeAction(this, "Transkript öffnen"))
    , undo(makeAction(this, "Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z)))
    , redo(makeAction(this, "Wiederholen", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)))
    , editor_(editor)
    , preview_(preview)
{
    for (PreviewZoom level : allPreviewZooms()) {
        auto* action = new QAction(previewZoomTitle(level), this);
        if (level == PreviewZoom::Actual)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
        connect(action, &QAction::triggered, this, [this, level] { preview_.setZoom(level); });
        zoomLevels.append(action);
    }

    connect(audioWorkshop, &QAction::triggered, this, [openWindow] { openWindow(QStringLiteral("audio")); });
    connect(scripts, &QAction::triggered, this, [openWindow] { openWindow(QStringLiteral("scripts")); });
    connect(fitPreview, &QAction::triggered, this, [this] { preview_.setZoom(PreviewZoom::Fit); });
    connect(zoomIn, &QAction::triggered, this, [this] { preview_.setZoom(steppedPreviewZoom(preview_.zoom(), 1)); });
    connect(zoomOut, &QAction::triggered, this,
            [this] { preview_.setZoom(steppedPreviewZoom(preview_.zoom(), -1)); });
    connect(fullScreen, &QAction::triggered, this, [this] { preview_.toggleFullScreen(editor_); });
    connect(inspector, &QAction::triggered, this,
            [this] { preview_.setInspectorVisible(!preview_.inspectorVisible()); });
    connect(commandPalette, &QAction::triggered, this, [this] { editor_.setShowingCommands(true); });
    // The result is the store's to report.
    connect(saveNow, &QAction::triggered, this, [this] { editor_.saveAndWait(true); });
    connect(revealInFileManager, &QAction::triggered, this, [this] { editor_.revealInFinder(); });
    connect(projectCopy, &QAction::triggered, this, [this] { editor_.saveProjectCopy(); });
    connect(newVoiceover, &QAction::triggered, this, [this] { editor_.editVoiceover(std::nullopt); });
    connect(transcript, &QAction::triggered, this, [this] { editor_.setShowingTranscript(true); });
    connect(undo, &QAction::triggered, this, [this] { editor_.undo(); });
    connect(redo, &QAction::triggered, this, [this] { editor_.redo(); });

    connect(&editor_.changes, &ChangeNotifier::changed, this, &EditorMenuCommands::scheduleSync);
    connect(&preview_.changes, &ChangeNotifier::changed, this, &EditorMenuCommands::scheduleSync);
    sync();
}

QList<QAction*> EditorMenuCommands::actions() const
{
    QList<QAction*> all{audioWorkshop, fitPreview};
    all += zoomLevels;
    all += {zoomIn,   zoomOut,         fullScreen,          inspector,   scripts,      commandPalette, saveNow,
            revealInFileManager, projectCopy, newVoiceover, transcript, undo, redo};
    return all;
}

void EditorMenuCommands::scheduleSync()
{
    if (syncScheduled_)
        return;
    syncScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        syncScheduled_ = false;
        sync();
    });
}

void EditorMenuCommands::sync()
{
    const EditorMenuState state = editorMenuState(editor_, preview_);
    audioWorkshop->setEnabled(state.audioWorkshop);
    fullScreen->setEnabled(state.fullScreen);
    fullScreen->setText(state.fullScreenTitle);
    inspector->setText(state.inspectorTitle);
    saveNow->setEnabled(state.saveNow);
    revealInFileManager->setEnabled(state.revealInFileManager);
    projectCopy->setEnabled(state.projectCopy);
    newVoiceover->setEnabled(state.newVoiceover);
    transcript->setEnabled(state.transcript);
    transcript->setShortcut(state.transcriptShortcut ? QKeySequence(Qt::CTRL | Qt::Key_F) : QKeySequence());
    undo->setEnabled(state.undo);
    redo->setEnabled(state.redo);
}

} // namespace vido
