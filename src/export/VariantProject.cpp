#include "export/VariantProject.h"

#include "camera/types/FrameAreas.h"

#include <algorithm>

namespace vido {

namespace {

// Whether the base layout or a scene's is one that `matches`.
bool usesLayout(const CameraPlacement& camera, bool (*matches)(CameraLayout))
{
    if (camera.layout && matches(*camera.layout))
        return true;
    return camera.scenes && std::any_of(camera.scenes->begin(), camera.scenes->end(),
                                        [&](const CameraScene& scene) { return matches(scene.layout); });
}

bool isCutout(CameraLayout layout) { return layout == CameraLayout::cutout; }

CameraPlacement adjustedCamera(CameraPlacement camera, ExportAspect aspect,
                               const std::optional<ExportVariantOverride>& override)
{
    const bool hasScenes = camera.scenes && !camera.scenes->isEmpty();
    if (override && override->cameraLayout) {
        camera.layout = *override->cameraLayout;
        camera.scenes = std::nullopt;
    } else if (!camera.layout && !hasScenes) {
        if (aspect == ExportAspect::wide)
            camera.layout = CameraLayout::pictureInPicture;
        else if (aspect == ExportAspect::vertical)
            camera.layout = CameraLayout::split;
    }
    const CameraAnchor* anchor = override && override->cameraAnchor ? &*override->cameraAnchor : nullptr;

    if (anchor) {
        camera.anchor = *anchor;
        if (usesLayout(camera, &isCutout)) {
            CameraPlacement::CutoutStyle cutout = camera.cutout.value_or(CameraPlacement::CutoutStyle());
            cutout.position = CameraPlacement::CutoutStyle::Position::custom;
            cutout.x = horizontalFactor(*anchor) * 0.5;
            cutout.y = verticalFactor(*anchor) * 0.5;
            camera.cutout = cutout;
        }
    }
    if (usesLayout(camera, &FrameAreas::dividesFrame)) {
        if (anchor) {
            const int row = verticalFactor(*anchor);
            camera.splitCameraOnTop = row == 2 || (aspect == ExportAspect::vertical && row == 1);
            camera.splitCameraOnLeft = horizontalFactor(*anchor) == 0;
        } else if (aspect == ExportAspect::vertical) {
            camera.splitCameraOnTop = true;
        }
    }
    return camera;
}

} // namespace

EditingProject variantProject(const EditingProject& base, std::optional<ExportAspect> aspect)
{
    if (!aspect)
        return base;
    EditingProject project = base;

    VideoFraming framing = project.framing.value_or(VideoFraming());
    framing.aspect = framingAspect(*aspect);
    project.framing = framing;

    std::optional<ExportVariantOverride> override;
    if (project.exportVariants && project.exportVariants->contains(exportAspectKey(*aspect)))
        override = project.exportVariants->value(exportAspectKey(*aspect));

    if (project.camera)
        project.camera = adjustedCamera(*project.camera, *aspect, override);

    if (override && override->captionPosition) {
        CaptionStyle style = project.captionStyle.value_or(CaptionStyle());
        style.position = *override->captionPosition;
        project.captionStyle = style;
    }
    project.exportVariants = std::nullopt;
    return project;
}

} // namespace vido
