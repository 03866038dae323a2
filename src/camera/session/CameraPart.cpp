#include "camera/session/CameraPart.h"

#include "composition/SessionPlayback.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double longestTransition = 1.2;
// Overrides closer than this are at the same time.
constexpr double sameOverrideTime = 0.001;

CameraScene* sceneWithId(EditingProject& project, const Uuid& id)
{
    if (!project.camera || !project.camera->scenes)
        return nullptr;
    auto& scenes = *project.camera->scenes;
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const CameraScene& s) { return s.id == id; });
    return found == scenes.end() ? nullptr : &*found;
}

} // namespace

CameraPart::CameraPart(SessionFacet host)
    : CameraPart(host, Services())
{
}

CameraPart::CameraPart(SessionFacet host, Services services)
    : host_(host)
    , services_(std::move(services))
{
}

void CameraPart::install(SessionFacet session, Services services)
{
    session.installPart<CameraPart>(std::move(services));
    session.part<CameraPart>();
}

void CameraPart::updateCameraScene(const Uuid& id, std::optional<CameraScene::Transition> transition,
                                   std::optional<double> length)
{
    // A plain number: GCC cannot follow an optional through the clamp.
    const bool lengthGiven = length && std::isfinite(*length);
    const double seconds = lengthGiven ? std::clamp(*length, 0.0, longestTransition) : 0;
    EditingProject project = host_.project();
    if (!sceneWithId(project, id))
        return;
    if (transition) {
        EditingProject edited = host_.project();
        if (CameraScene* scene = sceneWithId(edited, id))
            scene->transition = *transition;
        host_.setProject(std::move(edited));
    }
    if (lengthGiven) {
        EditingProject edited = host_.project();
        if (CameraScene* scene = sceneWithId(edited, id))
            scene->transitionDuration = seconds;
        host_.setProject(std::move(edited));
    }
    host_.refreshPreview();
}

void CameraPart::setAvoidanceOverride(std::optional<std::optional<CameraPlacement::Anchor>> value, double time)
{
    if (!std::isfinite(time))
        return;
    EditingProject edited = host_.project();
    if (!edited.camera)
        return;
    QList<CameraPlacement::AvoidanceOverride> overrides = edited.camera->avoidanceOverrides.value_or(
        QList<CameraPlacement::AvoidanceOverride>());
    overrides.removeIf([&](const CameraPlacement::AvoidanceOverride& o) { return std::abs(o.time - time) <= sameOverrideTime; });
    if (value)
        overrides.append({time, *value});
    edited.camera->avoidanceOverrides = std::move(overrides);
    host_.setProject(std::move(edited));
    host_.refreshPreview();
}

void CameraPart::updateVirtualBackdrop(const std::function<void(VirtualCameraBackdrop&)>& change)
{
    EditingProject edited = host_.project();
    if (!edited.camera)
        return;
    VirtualCameraBackdrop backdrop = edited.camera->virtualBackdrop.value_or(VirtualCameraBackdrop());
    change(backdrop);
    edited.camera->virtualBackdrop = std::move(backdrop);
    host_.setProject(std::move(edited));
    host_.refreshPreview();
}

QCoro::Task<> CameraPart::clearCameraCache()
{
    if (host_.busy() || !host_.url())
        co_return;
    if (SessionPlayback* playback = host_.playback())
        co_await playback->clearCameraMaskCache();
}

bool CameraPart::analysing() const { return cameraMaskProgress().has_value(); }

bool CameraPart::hasCameraFootage() const { return cameraAvailable(); }
void CameraPart::showCameraFootage(bool available) { setCameraAvailable(available); }
std::optional<double> CameraPart::shownMaskProgress() const { return cameraMaskProgress(); }
void CameraPart::showMaskProgress(std::optional<double> progress) { setCameraMaskProgress(progress); }

void CameraPart::showPreviewTimeline(std::shared_ptr<const CameraTimeline> timeline,
                                     QList<SmartCameraPath::Marker> avoidanceMarkers)
{
    setCameraTimeline(std::move(timeline));
    setAvoidanceMarkers(std::move(avoidanceMarkers));
}

} // namespace vido

#include "camera/session/moc_CameraPartState.cpp"
