#include "camera/session/CameraFacet.h"

#include "camera/session/CameraPart.h"

namespace vido {

CameraPart& CameraFacet::camera() const { return part<CameraPart>(); }

bool CameraFacet::cameraAvailable() const { return camera().cameraAvailable(); }

QMetaObject::Connection CameraFacet::onCameraAvailableChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&camera(), &CameraPartState::cameraAvailableChanged, context, std::move(slot));
}

std::optional<double> CameraFacet::cameraMaskProgress() const { return camera().cameraMaskProgress(); }

QMetaObject::Connection CameraFacet::onCameraMaskProgressChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&camera(), &CameraPartState::cameraMaskProgressChanged, context, std::move(slot));
}

std::shared_ptr<const CameraTimeline> CameraFacet::cameraTimeline() const { return camera().cameraTimeline(); }
QList<SmartCameraPath::Marker> CameraFacet::avoidanceMarkers() const { return camera().avoidanceMarkers(); }

QMetaObject::Connection CameraFacet::onAvoidanceMarkersChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&camera(), &CameraPartState::avoidanceMarkersChanged, context, std::move(slot));
}

void CameraFacet::setAvoidanceOverride(std::optional<std::optional<CameraAnchor>> value, double time) const
{
    camera().setAvoidanceOverride(value, time);
}

void CameraFacet::updateCameraScene(const Uuid& id, std::optional<CameraScene::Transition> transition,
                                    std::optional<double> length) const
{
    camera().updateCameraScene(id, transition, length);
}

QCoro::Task<> CameraFacet::chooseCameraBackdropImage() const { return camera().chooseCameraBackdropImage(); }
QCoro::Task<> CameraFacet::clearCameraCache() const { return camera().clearCameraCache(); }

} // namespace vido
