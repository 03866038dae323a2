#pragma once

namespace vido {

class CommandRegistry;
class EditorSession;

// The palette's zoom actions: stepping through the zooms, placing, moving
// and deleting the selected one, choosing a new zoom's target and rebuilding
// the automatic click and typing zooms.
void registerZoomActions(CommandRegistry& registry, EditorSession& session);

} // namespace vido
