#include "editor/session/EditorSession.h"
#include "editor/session/PreviewStaging.h"
#include "editor/session/PreviewedVariant.h"

namespace vido {

std::optional<ExportAspect> EditorSession::previewedAspect() const
{
    const PreviewedVariant* variant = partAs<PreviewedVariant>();
    return variant ? variant->previewedAspect() : std::nullopt;
}

EditingProject EditorSession::variantProject() const
{
    return services_.variantProject(previewedAspect(), EditorSessionState::project());
}

EditingProject EditorSession::stageProject() const
{
    EditingProject shown = variantProject();
    if (const PreviewStaging* staging = partAs<PreviewStaging>())
        staging->stageProject(shown);
    return shown;
}

VideoExportSettings EditorSession::variantExportSettings() const
{
    // The export's part keeps the settings; before it is made they are its first values.
    const PreviewedVariant* variant = partAs<PreviewedVariant>();
    return variant ? variant->variantExportSettings() : VideoExportSettings();
}

} // namespace vido
