#include "looks/LookPreset.h"

#include "camera/types/BrandPreset.h"
#include "model/EditingProject.h"

namespace vido {

const Uuid LookPreset::sampleId = *Uuid::fromString(std::string_view("658A9127-513F-487B-A2D4-DEB153193045"));

LookPreset LookPreset::capture(const QString& name, const EditingProject& project)
{
    LookPreset look;
    look.name = name;
    look.image = project.framing.value_or(VideoFraming());
    look.cursor = project.pointerStyle.value_or(PointerStyle::defaults());
    look.zoom = project.newZoomSettings();
    look.camera = project.camera ? CameraLook::of(*project.camera) : CameraLook();
    look.keyboard = project.keyboardStyle.value_or(KeyboardStyle());
    look.captions = project.captionStyle.value_or(CaptionStyle());
    if (project.annotationStyle)
        look.annotationStyle = project.annotationStyle;
    else if (project.annotations && !project.annotations->isEmpty())
        look.annotationStyle = project.annotations->first().style;
    else
        look.annotationStyle = Annotation::Style();
    look.brand = Brand{};
    return look;
}

void LookPreset::apply(EditingProject& project, const Areas& areas, bool restyleZooms) const
{
    const auto wanted = [&areas](Area area) { return areas.contains(area); };
    if (wanted(Area::image) && image)
        project.framing = image;
    if (wanted(Area::cursor) && cursor)
        project.pointerStyle = cursor;
    if (wanted(Area::zoom) && zoom) {
        project.zoomDefaults = zoom;
        project.preferredZoomStyle = zoom->style;
        if (restyleZooms) {
            for (ZoomSegment& segment : project.zooms) {
                // Zooms made from typing keep their own look.
                if (segment.source != QStringLiteral("keyboard"))
                    segment.applyZoomSettings(zoom->style, zoom->easing, zoom->strength);
            }
        }
    }
    if (wanted(Area::camera) && camera && project.camera)
        camera->writeInto(*project.camera);
    if (wanted(Area::keyboard) && keyboard)
        project.keyboardStyle = keyboard;
    if (wanted(Area::captions) && captions)
        project.captionStyle = captions;
    if (wanted(Area::annotations) && annotationStyle) {
        project.annotationStyle = annotationStyle;
        if (project.annotations) {
            for (Annotation& annotation : *project.annotations)
                annotation.style = *annotationStyle;
        }
    }
}

const LookPreset& LookPreset::sample()
{
    static const LookPreset look = [] {
        EditingProject project(QList<RecordedClick>{});
        project.framing = VideoFraming{.backdrop = VideoFraming::Backdrop::nebula,
                                       .padding = 0.08,
                                       .corners = 1.0 / 90,
                                       .shadow = 0.6};
        LookPreset made = capture(QStringLiteral("Nebula"), project);
        made.id = sampleId;
        made.cursor.reset();
        made.zoom.reset();
        made.camera.reset();
        made.keyboard.reset();
        made.captions.reset();
        made.annotationStyle.reset();
        return made;
    }();
    return look;
}

LookPreset LookPreset::fromBrandPreset(const BrandPreset& preset)
{
    LookPreset look;
    look.id = preset.id;
    look.name = preset.name;
    look.image = preset.framing;
    look.cursor = preset.pointer;
    if (preset.camera)
        look.camera = CameraLook::of(*preset.camera);
    look.captions = preset.captions;
    look.brand = Brand{};
    return look;
}

} // namespace vido
