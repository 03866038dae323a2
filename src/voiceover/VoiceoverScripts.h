#pragma once

#include "model/EditingProject.h"

namespace vido {

// The voiceover text of the project's scripts: the stored one, else the
// scripts of its clips joined by a blank line.
QString voiceoverScript(const EditingProject& project);
// The project with `script` as the voiceover text of its scripts; the
// teleprompter and notes texts stay.
EditingProject withVoiceoverScript(EditingProject project, const QString& script);

} // namespace vido
