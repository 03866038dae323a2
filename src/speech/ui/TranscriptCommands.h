#pragma once

#include "speech/session/TranscriptFacet.h"

namespace vido {

class CommandRegistry;
class EditorTranscript;

// "Auswahl schneiden" on Delete and on Backspace in the editor window while
// the panel shows its words in cut mode with words chosen; the key host
// leaves both keys to text fields.
void registerTranscriptCommands(CommandRegistry& registry, EditorTranscript& transcript);
// The palette's action that shows the panel and transcribes the chosen track
// in the project's language, or else the default one.
void registerTranscriptActions(CommandRegistry& registry, TranscriptFacet session);

} // namespace vido
