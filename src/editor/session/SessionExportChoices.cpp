#include "editor/session/EditorSession.h"

namespace vido {

void EditorSession::activeExportAspectWritten(const std::optional<ExportAspect>& previous)
{
    if (activeExportAspect() == previous)
        return;
    refreshPreview();
}

EditingProject EditorSession::variantProject() const
{
    return services_.variantProject(activeExportAspect(), EditorSessionState::project());
}

VideoExportSettings EditorSession::variantExportSettings() const
{
    // The export's part keeps the settings; before it is made they are its first values.
    VideoExportSettings settings;
    bool kept = false;
    eachPart([&](SessionPart& part) { kept = kept || part.previewedExportSettings(settings); });
    return kept ? settings : variantSettings(defaultExportVariants(), activeExportAspect(), VideoExportSettings());
}

} // namespace vido
