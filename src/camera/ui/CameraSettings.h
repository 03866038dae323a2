#pragma once

#include "camera/types/CameraPlacement.h"
#include "editor/inspectors/settings/InspectorSetting.h"

#include <optional>

namespace vido {

// The camera tab's rows as data. Conditions read the shown camera (the
// previewed aspect's variant project); writes go to the project's camera
// and refresh the preview, and without a camera they are dropped.

// "Kamera anzeigen", "Kamerahintergrund", then the virtual backdrop's
// "Vorlage" and "Hintergrundfarbe".
QList<InspectorSetting> cameraBackgroundSettings();
// "Freistellung verfeinern": "Qualität", "Kante weicher", "Saum zurücknehmen".
QList<InspectorSetting> cameraMatteSettings();
// "Form" and the size.
QList<InspectorSetting> cameraBubbleSettings();
// The grid's value as a picker over the nine places (the view draws the grid).
InspectorSetting cameraAnchorSetting();
// "Mehr Optionen": mirroring, border, border width, shadow, smart framing.
QList<InspectorSetting> cameraMoreSettings();
// "Grundlayout".
InspectorSetting cameraLayoutSetting();
// "Freisteller": position, free place, outline width and colour.
QList<InspectorSetting> cameraCutoutSettings();
// "Übergang" and "Übergangsdauer" of one layout change; none: the first in
// time order, as the palette reaches them.
QList<InspectorSetting> cameraSceneSettings(std::optional<Uuid> scene);
// All of them, as the tab registers them.
QList<InspectorSetting> cameraSettings();

// A colour component as a byte: 1 or more → 255, below 0 → 0, else ×255
// rounded half away from zero.
int colourByte(double component);
// 0xRRGGBB of a picked colour; none for an invalid colour or one with a
// component that is not finite.
std::optional<uint32_t> backdropColour(const QColor& colour);

} // namespace vido
