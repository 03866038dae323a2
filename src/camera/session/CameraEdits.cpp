#include "camera/session/CameraEdits.h"

#include "camera/session/CameraFacet.h"
#include "editor/session/ProjectEdit.h"
#include "editor/session/SessionFacet.h"

#include <algorithm>
#include <cmath>

namespace vido {

std::optional<CameraPlacement> shownCamera(const SessionFacet& session)
{
    if (!CameraFacet(session).cameraAvailable())
        return std::nullopt;
    return session.variantProject().camera;
}

bool shownCameraVisible(const SessionFacet& session)
{
    const auto camera = shownCamera(session);
    return camera && camera->visible;
}

bool shownCameraUsesCutout(const SessionFacet& session)
{
    const auto camera = shownCamera(session);
    return camera && camera->usesCutout();
}

bool shownCameraUsesMatte(const SessionFacet& session)
{
    using Background = CameraPlacement::Background;
    const auto camera = shownCamera(session);
    if (!camera)
        return false;
    const Background background = camera->background.value_or(Background::original);
    return camera->usesCutout() || background == Background::blur || background == Background::virtual_;
}

void changeCamera(const SessionFacet& session, const std::function<void(CameraPlacement&)>& change)
{
    if (!session.project().camera)
        return;
    editProject(session, [&](EditingProject& project) { change(*project.camera); });
}

bool blends(const CameraScene& scene)
{
    return scene.transition == CameraScene::Transition::morph || scene.transition == CameraScene::Transition::dissolve;
}

QList<CameraScene> sortedScenes(const std::optional<CameraPlacement>& camera)
{
    QList<CameraScene> scenes = camera ? camera->scenes.value_or(QList<CameraScene>()) : QList<CameraScene>();
    std::stable_sort(scenes.begin(), scenes.end(), [](const CameraScene& a, const CameraScene& b) { return a.time < b.time; });
    return scenes;
}

SceneInsertion sceneInsertion(const QList<CameraScene>& scenes, double position, double duration, double span)
{
    SceneInsertion insertion;
    insertion.time = std::min(position, std::max(duration - span, 0.0));
    for (const CameraScene& scene : scenes)
        if (std::abs(scene.time - insertion.time) >= span)
            insertion.kept.append(scene);
    return insertion;
}

void addSceneAtPlayhead(const SessionFacet& session, CameraLayout layout)
{
    changeCamera(session, [&](CameraPlacement& camera) {
        SceneInsertion insertion = sceneInsertion(camera.scenes.value_or(QList<CameraScene>()), session.position(),
                                                  session.duration(), session.minimumSpan());
        insertion.kept.append(
            CameraScene{Uuid::create(), insertion.time, layout, CameraScene::Transition::morph, newSceneTransitionLength});
        camera.scenes = std::move(insertion.kept);
    });
}

void removeScene(const SessionFacet& session, const Uuid& id)
{
    changeCamera(session, [&](CameraPlacement& camera) {
        if (camera.scenes)
            camera.scenes->removeIf([&](const CameraScene& scene) { return scene.id == id; });
    });
}

void resetMatte(const SessionFacet& session)
{
    if (!session.project().camera || !session.project().camera->matte)
        return;
    changeCamera(session, [](CameraPlacement& camera) { camera.matte = std::nullopt; });
}

} // namespace vido
