#pragma once

namespace vido {

class CommandRegistry;
class EditorSession;

// The palette's actions that are the editor's own: the tab's further
// options, the project's name, the windows it opens, the transport, the trim
// and its sections, the placement and the silence list.
void registerEditorActions(CommandRegistry& registry, EditorSession& session);

} // namespace vido
