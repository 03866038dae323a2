#include "voiceover/VoiceoverScripts.h"

#include "teleprompter/types/ProjectScripts.h"

namespace vido {

QString voiceoverScript(const EditingProject& project)
{
    return resolvedScripts(project.scripts, project.voiceovers).voiceover;
}

EditingProject withVoiceoverScript(EditingProject project, const QString& script)
{
    ProjectScripts scripts = project.scripts.value_or(ProjectScripts{});
    scripts.voiceover = script;
    project.scripts = scripts;
    return project;
}

} // namespace vido
