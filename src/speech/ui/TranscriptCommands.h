#pragma once

namespace vido {

class CommandRegistry;
class EditorTranscript;

// "Auswahl schneiden" on Delete and on Backspace in the editor window while
// the panel shows its words in cut mode with words chosen; the key host
// leaves both keys to text fields.
void registerTranscriptCommands(CommandRegistry& registry, EditorTranscript& transcript);

} // namespace vido
