#pragma once

namespace vido {

class CommandRegistry;
class EditorSession;

// The palette's action that asks for the privacy check.
void registerPrivacyActions(CommandRegistry& registry, EditorSession& session);

} // namespace vido
