#include "app/shell/core/ShellCommandTable.h"

#include "app/shell/core/ReleaseUpdates.h"
#include "commands/CommandIds.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString title(const char* german) { return QCoreApplication::translate("MenuCommands", german); }

QCoro::Task<> openVideoInEditor(ShellEditorSession& editor, OpenWindow openWindow)
{
    // Named before it is tested: GCC 12 may resume a coroutine at a wrong
    // address after a co_await that is a condition.
    const bool chosen = co_await editor.openVideo();
    if (chosen)
        openWindow(WindowId::editor);
}

bool blocked(const ShellEditorSession& editor) { return editor.busy() || editor.placing(); }

void registerLibraryCommands(CommandRegistry& registry, const ShellCommandServices& s)
{
    const auto opens = [&](const QString& id, const char* german, WindowId window, QKeySequence key = {}) {
        registry.add({id, title(german), key, [open = s.openWindow, window] { open(window); }});
    };
    opens(CommandIds::welcome, "Willkommen", WindowId::welcome);
    opens(CommandIds::about, "Über BRISKTALLOW VIDO", WindowId::about);
    ReleaseUpdates& updates = s.updates;
    registry.add({CommandIds::checkForUpdates, title("Nach Updates suchen …"), {},
                  [&updates] { updates.checkForUpdates(); }});
    opens(CommandIds::newRecording, "Neue Aufnahme", WindowId::recorder, QKeySequence(Qt::CTRL | Qt::Key_N));
    opens(CommandIds::recordings, "Aufnahmen", WindowId::library);
    opens(CommandIds::exports, "Exporte", WindowId::exports);
    ShellEditorSession& editor = s.editor;
    registry.add({CommandIds::editVideo, title("Video bearbeiten …"), QKeySequence(Qt::CTRL | Qt::Key_O),
                  [&editor, open = s.openWindow] { openVideoInEditor(editor, open); }});
    registry.add({CommandIds::quit, title("BRISKTALLOW Vido beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q), s.quit});
}

void registerEditorCommands(CommandRegistry& registry, const ShellCommandServices& s)
{
    ShellEditorSession& editor = s.editor;
    ShellPreviewSettings& preview = s.preview;
    registry.add({CommandIds::fitPreview, title("Vorschau einpassen"), QKeySequence(Qt::CTRL | Qt::Key_0),
                  [&preview] { preview.setZoom(PreviewZoom::Fit); }});
    const std::pair<const QString&, PreviewZoom> levels[] = {{CommandIds::zoomFit, PreviewZoom::Fit},
                                                             {CommandIds::zoomHalf, PreviewZoom::Half},
                                                             {CommandIds::zoomActual, PreviewZoom::Actual},
                                                             {CommandIds::zoomDouble, PreviewZoom::Double}};
    for (const auto& [id, level] : levels)
        registry.add({id, previewZoomTitle(level),
                      level == PreviewZoom::Actual ? QKeySequence(Qt::CTRL | Qt::Key_1) : QKeySequence(),
                      [&preview, level] { preview.setZoom(level); }});
    registry.add({CommandIds::zoomIn, title("Vorschau vergrößern"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                  [&preview] { preview.setZoom(steppedPreviewZoom(preview.zoom(), 1)); }});
    registry.add({CommandIds::zoomOut, title("Vorschau verkleinern"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
                  [&preview] { preview.setZoom(steppedPreviewZoom(preview.zoom(), -1)); }});
    registry.add({CommandIds::fullScreen, title("Vollbild-Vorschau"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [&preview, &editor] { preview.toggleFullScreen(editor); },
                  [&editor, &preview] { return canToggleFullScreen(preview, editor); },
                  [&preview] {
                      return preview.isFullScreen() ? title("Vollbild-Vorschau beenden") : title("Vollbild-Vorschau");
                  }});
    registry.add({CommandIds::inspector, title("Inspector einblenden"),
                  QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I),
                  [&preview] { preview.setInspectorVisible(!preview.inspectorVisible()); }, {},
                  [&preview] {
                      return preview.inspectorVisible() ? title("Inspector ausblenden") : title("Inspector einblenden");
                  }});
    registry.add({CommandIds::scripts, title("Skripte und Teleprompter …"), {},
                  [open = s.openWindow] { open(WindowId::scripts); }});
    registry.add({CommandIds::commandPalette, title("Befehlsmenü öffnen"), QKeySequence(Qt::CTRL | Qt::Key_K),
                  [&editor] { editor.setShowingCommands(true); }});
    // The result is the store's to report.
    registry.add({CommandIds::saveNow, title("Sofort sichern"), QKeySequence(Qt::CTRL | Qt::Key_S),
                  [&editor] { editor.saveAndWait(true); },
                  [&editor] { return editor.url().has_value() && !editor.busy(); }});
    registry.add({CommandIds::revealInFileManager, title("Im Dateimanager zeigen"), {},
                  [&editor] { editor.revealInFinder(); }, [&editor] { return editor.url().has_value(); }});
    registry.add({CommandIds::projectCopy, title("Projektkopie zum Teilen …"), {},
                  [&editor] { editor.saveProjectCopy(); },
                  [&editor] { return editor.packageURL().has_value() && !blocked(editor); }});
    registry.add({CommandIds::newVoiceover, title("Sprachkommentar erstellen …"), {},
                  [&editor] { editor.editVoiceover(std::nullopt); },
                  [&editor] { return editor.url().has_value() && !blocked(editor); }});
    registry.add({CommandIds::transcript, title("Transkript öffnen"), QKeySequence(Qt::CTRL | Qt::Key_F),
                  [&editor] { editor.setShowingTranscript(true); },
                  [&editor] { return editor.audioTrackCount() > 0; }, {},
                  [&editor] {
                      return editor.showingTranscript() ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_F);
                  }});
}

} // namespace

void registerShellCommands(CommandRegistry& registry, const ShellCommandServices& services)
{
    registerLibraryCommands(registry, services);
    registerEditorCommands(registry, services);
}

} // namespace vido
