#include "app/shell/core/ShellCommandTable.h"

#include "app/shell/core/ReleaseUpdates.h"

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

bool hasProject(const CommandContext& c) { return c.editor.url().has_value(); }
bool blocked(const CommandContext& c) { return c.editor.busy() || c.editor.placing(); }

void registerLibraryCommands(CommandRegistry& registry, const ShellCommandServices& s)
{
    const auto opens = [&](const char* id, const char* german, WindowId window, QKeySequence key = {}) {
        registry.add({QString::fromLatin1(id), title(german), key, [open = s.openWindow, window] { open(window); }});
    };
    opens("welcome", "Willkommen", WindowId::welcome);
    opens("about", "Über BRISKTALLOW VIDO", WindowId::about);
    ReleaseUpdates& updates = s.updates;
    registry.add({QStringLiteral("checkForUpdates"), title("Nach Updates suchen …"), {},
                  [&updates] { updates.checkForUpdates(); }});
    opens("newRecording", "Neue Aufnahme", WindowId::recorder, QKeySequence(Qt::CTRL | Qt::Key_N));
    opens("recordings", "Aufnahmen", WindowId::library);
    opens("exports", "Exporte", WindowId::exports);
    ShellEditorSession& editor = s.editor;
    registry.add({QStringLiteral("editVideo"), title("Video bearbeiten …"), QKeySequence(Qt::CTRL | Qt::Key_O),
                  [&editor, open = s.openWindow] { openVideoInEditor(editor, open); }});
}

void registerEditorCommands(CommandRegistry& registry, const ShellCommandServices& s)
{
    ShellEditorSession& editor = s.editor;
    ShellPreviewSettings& preview = s.preview;
    registry.add({QStringLiteral("audioWorkshop"), title("Ton-Werkstatt öffnen"),
                  QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [open = s.openWindow] { open(WindowId::audio); },
                  hasProject});
    registry.add({QStringLiteral("fitPreview"), title("Vorschau einpassen"), QKeySequence(Qt::CTRL | Qt::Key_0),
                  [&preview] { preview.setZoom(PreviewZoom::Fit); }});
    const std::pair<const char*, PreviewZoom> levels[] = {{"zoomFit", PreviewZoom::Fit},
                                                          {"zoomHalf", PreviewZoom::Half},
                                                          {"zoomActual", PreviewZoom::Actual},
                                                          {"zoomDouble", PreviewZoom::Double}};
    for (const auto& [id, level] : levels)
        registry.add({QString::fromLatin1(id), previewZoomTitle(level),
                      level == PreviewZoom::Actual ? QKeySequence(Qt::CTRL | Qt::Key_1) : QKeySequence(),
                      [&preview, level] { preview.setZoom(level); }});
    registry.add({QStringLiteral("zoomIn"), title("Vorschau vergrößern"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                  [&preview] { preview.setZoom(steppedPreviewZoom(preview.zoom(), 1)); }});
    registry.add({QStringLiteral("zoomOut"), title("Vorschau verkleinern"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
                  [&preview] { preview.setZoom(steppedPreviewZoom(preview.zoom(), -1)); }});
    registry.add({QStringLiteral("fullScreen"), title("Vollbild-Vorschau"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [&preview, &editor] { preview.toggleFullScreen(editor); },
                  [](const CommandContext& c) { return canToggleFullScreen(c.preview, c.editor); },
                  [](const CommandContext& c) {
                      return c.preview.isFullScreen() ? title("Vollbild-Vorschau beenden") : title("Vollbild-Vorschau");
                  }});
    registry.add({QStringLiteral("inspector"), title("Inspector einblenden"),
                  QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I),
                  [&preview] { preview.setInspectorVisible(!preview.inspectorVisible()); }, {},
                  [](const CommandContext& c) {
                      return c.preview.inspectorVisible() ? title("Inspector ausblenden") : title("Inspector einblenden");
                  }});
    registry.add({QStringLiteral("scripts"), title("Skripte und Teleprompter …"), {},
                  [open = s.openWindow] { open(WindowId::scripts); }});
    registry.add({QStringLiteral("commandPalette"), title("Befehlsmenü öffnen"), QKeySequence(Qt::CTRL | Qt::Key_K),
                  [&editor] { editor.setShowingCommands(true); }});
    // The result is the store's to report.
    registry.add({QStringLiteral("saveNow"), title("Sofort sichern"), QKeySequence(Qt::CTRL | Qt::Key_S),
                  [&editor] { editor.saveAndWait(true); },
                  [](const CommandContext& c) { return hasProject(c) && !c.editor.busy(); }});
    registry.add({QStringLiteral("revealInFileManager"), title("Im Dateimanager zeigen"), {},
                  [&editor] { editor.revealInFinder(); }, hasProject});
    registry.add({QStringLiteral("projectCopy"), title("Projektkopie zum Teilen …"), {},
                  [&editor] { editor.saveProjectCopy(); },
                  [](const CommandContext& c) { return c.editor.packageURL().has_value() && !blocked(c); }});
    registry.add({QStringLiteral("newVoiceover"), title("Sprachkommentar erstellen …"), {},
                  [&editor] { editor.editVoiceover(std::nullopt); },
                  [](const CommandContext& c) { return hasProject(c) && !blocked(c); }});
    registry.add({QStringLiteral("transcript"), title("Transkript öffnen"), QKeySequence(Qt::CTRL | Qt::Key_F),
                  [&editor] { editor.setShowingTranscript(true); },
                  [](const CommandContext& c) { return c.editor.audioTrackCount() > 0; }, {},
                  [](const CommandContext& c) {
                      return c.editor.showingTranscript() ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_F);
                  }});
    registry.add({QStringLiteral("undo"), title("Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                  [&editor] { editor.undo(); },
                  [](const CommandContext& c) { return c.editor.canUndo() && !blocked(c); }});
    registry.add({QStringLiteral("redo"), title("Wiederholen"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                  [&editor] { editor.redo(); },
                  [](const CommandContext& c) { return c.editor.canRedo() && !blocked(c); }});
}

} // namespace

void registerShellCommands(CommandRegistry& registry, const ShellCommandServices& services)
{
    registerLibraryCommands(registry, services);
    registerEditorCommands(registry, services);
}

} // namespace vido
