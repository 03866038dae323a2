#pragma once

#include "camera/types/CameraPlacementCases.h"
#include "camera/types/CameraScene.h"
#include "camera/types/SmartCameraPath.h"
#include "editor/session/SessionFacet.h"

#include <QList>
#include <memory>

namespace vido {

class CameraPart;
class CameraTimeline;

// The camera's face of the editor session: whether the open movie has a
// camera recording, its scenes and timeline, the avoidance markers and their
// overrides, the person masks' progress and the backdrop image.
class CameraFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    CameraPart& camera() const;
    // The open movie has a camera recording.
    bool cameraAvailable() const;
    std::optional<double> cameraMaskProgress() const;
    std::shared_ptr<const CameraTimeline> cameraTimeline() const;
    QList<SmartCameraPath::Marker> avoidanceMarkers() const;
    // None removes the overrides within 1 ms of `time`; a value replaces them
    // with one at `time`, its anchor possibly none.
    void setAvoidanceOverride(std::optional<std::optional<CameraAnchor>> value, double time) const;
    // A scene's transition and its length, each given one its own edit.
    void updateCameraScene(const Uuid& id, std::optional<CameraScene::Transition> transition,
                           std::optional<double> length) const;
    // A picture the user picks as the camera's backdrop image.
    QCoro::Task<> chooseCameraBackdropImage() const;
    // Clears the open project's cached person masks; the status line says how it went.
    QCoro::Task<> clearCameraCache() const;

    QMetaObject::Connection onCameraAvailableChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onCameraMaskProgressChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onAvoidanceMarkersChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
