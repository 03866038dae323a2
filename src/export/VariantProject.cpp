#include "export/VariantProject.h"

#include "export/RecordMembers.h"

#include <QJsonArray>

namespace vido {

namespace {

using RecordMembers::raw;

int column(CameraAnchor anchor)
{
    return static_cast<int>(anchor) % 3;
}

int row(CameraAnchor anchor)
{
    return 2 - static_cast<int>(anchor) / 3;
}

QJsonObject defaultCutout()
{
    return {{"position", "right"},
            {"x", 0.82},
            {"y", 0.17},
            {"outline", 0},
            {"outlineColor", QJsonObject{{"red", 0.97}, {"green", 0.97}, {"blue", 1.0}}}};
}

bool anySceneHasLayout(const QJsonObject& camera, CameraLayout layout)
{
    for (const QJsonValue& scene : camera.value("scenes").toArray()) {
        if (scene.toObject().value("layout").toString() == raw(layout))
            return true;
    }
    return false;
}

CameraPlacement adjustedCamera(const CameraPlacement& placement, ExportAspect aspect,
                               const std::optional<ExportVariantOverride>& override)
{
    QJsonObject camera = RecordMembers::read(placement);
    const bool hasScenes = !camera.value("scenes").toArray().isEmpty();

    if (override && override->cameraLayout) {
        camera.insert("layout", raw(*override->cameraLayout));
        camera.remove("scenes");
    } else if (!camera.contains("layout") && !hasScenes) {
        if (aspect == ExportAspect::wide)
            camera.insert("layout", raw(CameraLayout::pictureInPicture));
        else if (aspect == ExportAspect::vertical)
            camera.insert("layout", raw(CameraLayout::split));
    }
    const QString layout = camera.value("layout").toString();
    const CameraAnchor* anchor = override && override->cameraAnchor ? &*override->cameraAnchor : nullptr;

    if (anchor) {
        camera.insert("anchor", raw(*anchor));
        if (layout == raw(CameraLayout::cutout) || anySceneHasLayout(camera, CameraLayout::cutout)) {
            QJsonObject cutout = camera.contains("cutout") ? camera.value("cutout").toObject() : defaultCutout();
            cutout.insert("position", "custom");
            cutout.insert("x", column(*anchor) * 0.5);
            cutout.insert("y", row(*anchor) * 0.5);
            camera.insert("cutout", cutout);
        }
    }
    if (layout == raw(CameraLayout::split) || anySceneHasLayout(camera, CameraLayout::split)) {
        if (anchor) {
            camera.insert("splitCameraOnTop", row(*anchor) == 2 || (aspect == ExportAspect::vertical && row(*anchor) == 1));
            camera.insert("splitCameraOnLeft", column(*anchor) == 0);
        } else if (aspect == ExportAspect::vertical) {
            camera.insert("splitCameraOnTop", true);
        }
    }
    return RecordMembers::make<CameraPlacement>(camera);
}

} // namespace

EditingProject variantProject(const EditingProject& base, std::optional<ExportAspect> aspect)
{
    if (!aspect)
        return base;
    EditingProject project = base;

    QJsonObject framing = project.framing ? RecordMembers::read(*project.framing) : QJsonObject();
    // The framing stores its aspect under the same raw values as the export aspects.
    framing.insert("aspect", exportAspectKey(*aspect));
    project.framing = RecordMembers::make<VideoFraming>(framing);

    std::optional<ExportVariantOverride> override;
    if (project.exportVariants && project.exportVariants->contains(exportAspectKey(*aspect)))
        override = project.exportVariants->value(exportAspectKey(*aspect));

    if (project.camera)
        project.camera = adjustedCamera(*project.camera, *aspect, override);

    if (override && override->captionPosition) {
        QJsonObject style = project.captionStyle ? RecordMembers::read(*project.captionStyle) : QJsonObject();
        style.insert("position", raw(*override->captionPosition));
        project.captionStyle = RecordMembers::make<CaptionStyle>(style);
    }
    project.exportVariants = std::nullopt;
    return project;
}

} // namespace vido
