#include "app/shell/core/EditorMenuState.h"

#include <QCoreApplication>

namespace vido {

EditorMenuState editorMenuState(const ShellEditorSession& editor, const ShellPreviewSettings& preview)
{
    const bool project = editor.url().has_value();
    const bool blocked = editor.busy() || editor.placing();
    EditorMenuState state;
    state.audioWorkshop = project;
    state.fullScreen = canToggleFullScreen(preview, editor);
    state.fullScreenTitle = preview.isFullScreen()
        ? QCoreApplication::translate("EditorMenuCommands", "Vollbild-Vorschau beenden")
        : QCoreApplication::translate("EditorMenuCommands", "Vollbild-Vorschau");
    state.inspectorTitle = preview.inspectorVisible()
        ? QCoreApplication::translate("EditorMenuCommands", "Inspector ausblenden")
        : QCoreApplication::translate("EditorMenuCommands", "Inspector einblenden");
    state.saveNow = project && !editor.busy();
    state.revealInFileManager = project;
    state.projectCopy = editor.packageURL().has_value() && !blocked;
    state.newVoiceover = project && !blocked;
    state.transcript = editor.audioTrackCount() > 0;
    state.transcriptShortcut = !editor.showingTranscript();
    state.undo = editor.canUndo() && !blocked;
    state.redo = editor.canRedo() && !blocked;
    return state;
}

} // namespace vido
