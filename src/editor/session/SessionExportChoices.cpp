#include "editor/session/EditorSession.h"

namespace vido {

std::optional<ExportAspect> EditorSession::previewedAspect() const
{
    std::optional<ExportAspect> aspect;
    eachPart([&](SessionPart& part) { aspect = aspect ? aspect : part.previewedAspect(); });
    return aspect;
}

EditingProject EditorSession::variantProject() const
{
    return services_.variantProject(previewedAspect(), EditorSessionState::project());
}

EditingProject EditorSession::stageProject() const
{
    EditingProject shown = variantProject();
    eachPart([&](SessionPart& part) { part.stageProject(shown); });
    return shown;
}

VideoExportSettings EditorSession::variantExportSettings() const
{
    // The export's part keeps the settings; before it is made they are its first values.
    VideoExportSettings settings;
    bool kept = false;
    eachPart([&](SessionPart& part) { kept = kept || part.previewedExportSettings(settings); });
    return kept ? settings : VideoExportSettings();
}

} // namespace vido
