#pragma once

#include "base/WindowId.h"
#include "commands/CommandRegistry.h"

#include <functional>

class QWidget;

namespace vido {

class EditorPreviewSettings;
class EditorSession;

// The editor's own commands, with their places in the palette where it
// offers them. The keys act while a project is open and nothing is busy or
// being placed; the command palette covers them while it is shown. On the stage (here
// and in the full-screen preview) space plays or pauses, J and L shuttle
// back and forth, K pauses and the arrows step a frame; on the timeline S
// splits, Z adds a zoom, T shows the sections, M covers an area, Ctrl+Alt+−
// and Ctrl+Alt++ zoom the timeline; in the editor window Ctrl+E exports.
// Escape leaves the full-screen preview, a placement or the drawing tool, in
// that order; Return applies a crop being placed.
// Undo, redo, the audio workshop and the editor's other menu items (save,
// reveal, project copy, voiceover, transcript, palette, full screen,
// inspector, preview zoom) are menu items of every window; their
// rules follow the session and the preview settings, announced on the
// registry's `changes`. Full screen goes over the window `findEditorWindow` gives.
void registerEditorCommands(CommandRegistry& registry, EditorSession& session, EditorPreviewSettings& preview,
                            OpenWindow openWindow, std::function<QWidget*()> findEditorWindow = {});

} // namespace vido
