#include "export/session/VariantEditing.h"

#include "camera/types/FrameAreas.h"
#include "editor/session/ProjectEdit.h"
#include "export/session/ExportFacet.h"

namespace vido::VariantEditing {

namespace {

// The variant of the previewed aspect in the session's list.
ExportVariant* previewedVariant(QList<ExportVariant>& variants, const std::optional<ExportAspect>& aspect)
{
    for (ExportVariant& variant : variants) {
        if (aspect && variant.aspect == *aspect)
            return &variant;
    }
    return nullptr;
}

void writeVariant(ExportFacet session, const std::function<void(ExportVariant&)>& variantChange,
                  const std::function<void(VideoExportSettings&)>& settingsChange)
{
    QList<ExportVariant> variants = session.variantConfigurations();
    if (ExportVariant* variant = previewedVariant(variants, ExportFacet(session).activeExportAspect())) {
        variantChange(*variant);
        session.setVariantConfigurations(variants);
        return;
    }
    VideoExportSettings settings = session.exportSettings();
    settingsChange(settings);
    session.setExportSettings(settings);
}

// Changes the project's own camera (none: the project unchanged).
void writeProjectCamera(SessionFacet session, const std::function<void(CameraPlacement&)>& change)
{
    editProject(session, [&](EditingProject& project) {
        if (project.camera)
            change(*project.camera);
    });
}

} // namespace

VideoExportSettings::Format variantCodec(const SessionFacet& session)
{
    return session.variantExportSettings().format;
}

void variantCodec(SessionFacet session, VideoExportSettings::Format codec)
{
    writeVariant(ExportFacet(session), [&](ExportVariant& v) { v.codec = codec; },
                 [&](VideoExportSettings& s) { s.format = codec; });
}

std::optional<int> variantResolution(const SessionFacet& session)
{
    return session.variantExportSettings().shortEdge;
}

void variantResolution(SessionFacet session, std::optional<int> shortEdge)
{
    writeVariant(ExportFacet(session), [&](ExportVariant& v) { v.resolution = shortEdge; },
                 [&](VideoExportSettings& s) { s.shortEdge = shortEdge; });
}

CameraLayout variantCameraLayout(const SessionFacet& session)
{
    const std::optional<CameraPlacement> camera = session.variantProject().camera;
    return camera ? camera->layout.value_or(CameraLayout::pictureInPicture) : CameraLayout::pictureInPicture;
}

void variantCameraLayout(SessionFacet session, CameraLayout layout)
{
    if (ExportFacet(session).activeExportAspect())
        setVariantCameraLayout(session, layout);
    else
        writeProjectCamera(session, [&](CameraPlacement& camera) { camera.layout = layout; });
}

CameraAnchor variantCameraAnchor(const SessionFacet& session)
{
    const std::optional<CameraPlacement> camera = session.variantProject().camera;
    if (!camera)
        return CameraAnchor::bottomRight;
    const std::optional<ExportAspect> aspect = ExportFacet(session).activeExportAspect();
    const auto& overrides = session.project().exportVariants;
    if (aspect && overrides) {
        const auto entry = overrides->find(exportAspectKey(*aspect));
        if (entry != overrides->end() && entry->cameraAnchor)
            return *entry->cameraAnchor;
    }
    if (camera->layout && FrameAreas::dividesFrame(*camera->layout) && camera->splitCameraOnTop.value_or(false))
        return CameraAnchor::topCenter;
    return camera->anchor;
}

void variantCameraAnchor(SessionFacet session, CameraAnchor anchor)
{
    if (ExportFacet(session).activeExportAspect())
        setVariantCameraAnchor(session, anchor);
    else
        writeProjectCamera(session, [&](CameraPlacement& camera) { camera.anchor = anchor; });
}

CaptionStyle::Position variantCaptionPosition(const SessionFacet& session)
{
    return session.variantProject().captionStyle.value_or(CaptionStyle()).position;
}

void variantCaptionPosition(SessionFacet session, CaptionStyle::Position position)
{
    if (ExportFacet(session).activeExportAspect()) {
        setVariantCaptionPosition(session, position);
        return;
    }
    editProject(session, [position](EditingProject& project) {
        CaptionStyle style = project.captionStyle.value_or(CaptionStyle());
        style.position = position;
        project.captionStyle = style;
    });
}

void setVariantCameraLayout(SessionFacet session, CameraLayout layout)
{
    updateVariantOverride(session, [&](ExportVariantOverride& o) { o.cameraLayout = layout; });
}

void setVariantCameraAnchor(SessionFacet session, CameraAnchor anchor)
{
    updateVariantOverride(session, [&](ExportVariantOverride& o) { o.cameraAnchor = anchor; });
}

void setVariantCaptionPosition(SessionFacet session, CaptionStyle::Position position)
{
    updateVariantOverride(session, [&](ExportVariantOverride& o) { o.captionPosition = position; });
}

void updateVariantOverride(SessionFacet session, const std::function<void(ExportVariantOverride&)>& change)
{
    const std::optional<ExportAspect> aspect = ExportFacet(session).activeExportAspect();
    if (!aspect)
        return;
    const QString key = exportAspectKey(*aspect);
    EditingProject project = session.project();
    QMap<QString, ExportVariantOverride> overrides = project.exportVariants.value_or(QMap<QString, ExportVariantOverride>());
    ExportVariantOverride override = overrides.value(key);
    change(override);
    overrides.insert(key, override);
    project.exportVariants = overrides;
    session.setProject(project);
}

void resetVariantOverrides(SessionFacet session)
{
    const std::optional<ExportAspect> aspect = ExportFacet(session).activeExportAspect();
    if (!aspect)
        return;
    EditingProject project = session.project();
    if (project.exportVariants)
        project.exportVariants->remove(exportAspectKey(*aspect));
    session.setProject(project);
}

} // namespace vido::VariantEditing
