#pragma once

#include "model/types/ScriptTypes.h"

#include <QString>

namespace vido::SpeakerNotesText {

// The "notes" text of the scripts; empty when absent or not a text.
QString notes(const ProjectScripts& scripts);
// The scripts with their notes replaced; the other fields kept, written in
// the order teleprompter, notes, voiceover, then any others.
ProjectScripts withNotes(const ProjectScripts& scripts, const QString& notes);

} // namespace vido::SpeakerNotesText
