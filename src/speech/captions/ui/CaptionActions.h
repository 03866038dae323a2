#pragma once

namespace vido {

class CommandRegistry;
class EditorSession;

// The palette's caption actions: the captions tab, and the untranslated
// captions written as SRT, VTT or plain text to a file the user picks.
void registerCaptionActions(CommandRegistry& registry, EditorSession& session);

} // namespace vido
