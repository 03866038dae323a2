#pragma once

#include "camera/types/CameraPlacement.h"
#include "editor/inspectors/settings/InspectorSetting.h"

#include <optional>

namespace vido {

// The camera tab's rows as data. Conditions read the shown camera (the
// previewed aspect's variant project); writes go to the project's camera
// and refresh the preview, and without a camera they are dropped.

// The camera the tab shows, none without a camera track or camera.
std::optional<CameraPlacement> shownCamera(const EditorSession& session);
// Whether the shown camera is visible; the rows it switches off follow it.
bool shownCameraVisible(const EditorSession& session);
// The shown camera uses the person matte: a cut-out somewhere, or a blurred
// or virtual background.
bool shownCameraUsesMatte(const EditorSession& session);
bool shownCameraUsesCutout(const EditorSession& session);

// Changes a copy of the project's camera, stores it as one edit and
// refreshes the preview; nothing without a camera.
void changeCamera(EditorSession& session, const std::function<void(CameraPlacement&)>& change);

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

// The layout changes sorted by time; equal times keep their stored order.
QList<CameraScene> sortedScenes(const std::optional<CameraPlacement>& camera);

// Where a layout change added at the playhead goes: never later than one
// span before the end, and the changes closer than a span to it dropped.
struct SceneInsertion {
    double time = 0;
    QList<CameraScene> kept;
};
SceneInsertion sceneInsertion(const QList<CameraScene>& scenes, double position, double duration, double span);

// "Layoutwechsel am Abspielkopf": a change with "Morph" and 0.45 s.
void addSceneAtPlayhead(EditorSession& session, CameraLayout layout);
// "Layoutwechsel löschen".
void removeScene(EditorSession& session, const Uuid& id);
// "Kanten zurücksetzen": the matte goes, its defaults hold again.
void resetMatte(EditorSession& session);

inline constexpr double newSceneTransitionLength = 0.45;

} // namespace vido
