#pragma once

#include "camera/types/CameraPlacement.h"

#include <functional>
#include <optional>

namespace vido {

class SessionFacet;

// What the camera tab, its lane and the palette read and change of the
// session's camera. Reads go by the shown camera (the previewed aspect's
// variant project); writes go to the project's camera, and without a camera
// they are dropped.

// The camera the tab shows, none without a camera track or camera.
std::optional<CameraPlacement> shownCamera(const SessionFacet& session);
// Whether the shown camera is visible; the rows it switches off follow it.
bool shownCameraVisible(const SessionFacet& session);
// The shown camera uses the person matte: a cut-out somewhere, or a blurred
// or virtual background.
bool shownCameraUsesMatte(const SessionFacet& session);
bool shownCameraUsesCutout(const SessionFacet& session);

// Changes a copy of the project's camera, stores it as one edit and
// refreshes the preview; nothing without a camera.
void changeCamera(const SessionFacet& session, const std::function<void(CameraPlacement&)>& change);

// Whether a layout change blends the two layouts over its length; a cut, or
// none given, switches at once.
bool blends(const CameraScene& scene);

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
void addSceneAtPlayhead(const SessionFacet& session, CameraLayout layout);
// "Layoutwechsel löschen".
void removeScene(const SessionFacet& session, const Uuid& id);
// "Kanten zurücksetzen": the matte goes, its defaults hold again.
void resetMatte(const SessionFacet& session);

inline constexpr double newSceneTransitionLength = 0.45;

} // namespace vido
