#include "editor/session/EditorSession.h"

namespace vido {

void EditorSession::activeExportAspectWritten(const std::optional<ExportAspect>& previous)
{
    if (activeExportAspect() == previous)
        return;
    refreshPreview();
}

void EditorSession::variantConfigurationsWritten(const QList<ExportVariant>&)
{
    // An equal list rebuilds the preview too: no comparison is made.
    if (activeExportAspect())
        refreshPreview();
}

void EditorSession::exportSettingsWritten(const VideoExportSettings& previous)
{
    // A picture without effects and without a variant does not show the settings.
    if (!EditorSessionState::project().needsEffectsRendering() && !activeExportAspect())
        return;
    if (previous.previewed() != exportSettings().previewed())
        refreshPreview();
}

EditingProject EditorSession::variantProject() const
{
    return services_.variantProject(activeExportAspect(), EditorSessionState::project());
}

VideoExportSettings EditorSession::variantExportSettings() const
{
    const std::optional<ExportAspect> aspect = activeExportAspect();
    if (!aspect)
        return exportSettings();
    for (const ExportVariant& variant : variantConfigurations()) {
        if (variant.aspect == *aspect)
            return variant.exportSettings(exportSettings());
    }
    return exportSettings();
}

} // namespace vido
