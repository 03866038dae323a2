#pragma once

// The team folder's parameters pass through to its owner.
#include "looks/ui/PresetActions.h"

namespace vido {

class EditorSession;

// The palette's own actions, each subsystem's rows registered by their
// owner; the team folder's chooser opens over the window `editorWindow` gives.
void registerPaletteActions(CommandRegistry& registry, EditorSession& session, PresetLibrary& presets,
                            std::function<QWidget*()> editorWindow);

} // namespace vido
