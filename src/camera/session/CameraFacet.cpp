#include "camera/session/CameraFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

std::optional<double> CameraFacet::cameraMaskProgress() const { return session().cameraMaskProgress(); }

QMetaObject::Connection CameraFacet::onCameraMaskProgressChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::cameraMaskProgressChanged, context, std::move(slot));
}

std::shared_ptr<const CameraTimeline> CameraFacet::cameraTimeline() const { return session().cameraTimeline(); }
QList<SmartCameraPath::Marker> CameraFacet::avoidanceMarkers() const { return session().avoidanceMarkers(); }

QMetaObject::Connection CameraFacet::onAvoidanceMarkersChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::avoidanceMarkersChanged, context, std::move(slot));
}

void CameraFacet::setAvoidanceOverride(std::optional<std::optional<CameraAnchor>> value, double time) const
{
    session().setAvoidanceOverride(value, time);
}

void CameraFacet::updateCameraScene(const Uuid& id, std::optional<CameraScene::Transition> transition,
                                    std::optional<double> length) const
{
    session().updateCameraScene(id, transition, length);
}

QCoro::Task<> CameraFacet::chooseCameraBackdropImage() const { return session().chooseCameraBackdropImage(); }
QCoro::Task<> CameraFacet::clearCameraCache() const { return session().clearCameraCache(); }

} // namespace vido
