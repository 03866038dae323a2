#pragma once

namespace vido {

class CommandRegistry;
class EditorSession;

// The palette's camera actions: the backdrop image and clearing the person
// masks.
void registerCameraActions(CommandRegistry& registry, EditorSession& session);

} // namespace vido
