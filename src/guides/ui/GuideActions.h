#pragma once

namespace vido {

class CommandRegistry;
class EditorSession;

// The palette's action that opens the guide sheet, once there is a guide or
// a step to write one from.
void registerGuideActions(CommandRegistry& registry, EditorSession& session);

} // namespace vido
