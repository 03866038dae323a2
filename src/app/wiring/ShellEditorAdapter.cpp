#include "app/wiring/ShellEditorAdapter.h"

namespace vido {

ShellEditorAdapter::ShellEditorAdapter(EditorSession& session)
    : session_(session)
{
    const auto notify = [this] { emit changes.changed(); };
    // Undo and redo are the editor's own commands; the menus learn of their
    // changes here all the same.
    for (const auto signal : {&EditorSession::urlChanged, &EditorSession::busyChanged, &EditorSession::statusChanged,
                              &EditorSession::canUndoChanged, &EditorSession::canRedoChanged,
                              &EditorSession::placementChanged, &EditorSession::showingCommandsChanged,
                              &EditorSession::showingTranscriptChanged, &EditorSession::audioTrackCountChanged,
                              &EditorSession::dirtyChanged})
        QObject::connect(&session_, signal, &changes, notify);
}

} // namespace vido
