#pragma once

namespace vido {

class CommandRegistry;
class EditorSession;

// The palette's actions of the framing tab: the previewed format and its
// adjustments, the source crop, the background image and the logo.
void registerFramingActions(CommandRegistry& registry, EditorSession& session);

} // namespace vido
