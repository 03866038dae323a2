#pragma once

#include "base/WindowId.h"
#include "commands/CommandRegistry.h"

namespace vido {

class EditorPreviewSettings;
class EditorSession;

// Whether the editor's keys act at all: a project is open and nothing is
// busy, being placed or covered by the command palette.
bool editingKeysActive(const EditorSession& session);

// The editor's own commands, all under that one rule: on the stage (here
// and in the full-screen preview) space plays or pauses, J and L shuttle
// back and forth, K pauses and the arrows step a frame; on the timeline S
// splits, Z adds a zoom, T shows the sections, M covers an area, Ctrl+Alt+−
// and Ctrl+Alt++ zoom the timeline; in the editor window Ctrl+E exports.
// Undo, redo and the audio workshop are menu items of every window.
void registerEditorCommands(CommandRegistry& registry, EditorSession& session, EditorPreviewSettings& preview,
                            OpenWindow openWindow);

} // namespace vido
