#pragma once

namespace vido {

class CommandRegistry;
class EditorSession;

// The palette's background music actions: importing and removing it.
void registerMusicActions(CommandRegistry& registry, EditorSession& session);

} // namespace vido
