#include "camera/ui/CameraActions.h"

#include "commands/palette/ActionRows.h"

namespace vido {

void registerCameraActions(CommandRegistry& registry, CameraFacet session)
{
    registerActionRows(registry, session, QList<ActionRow<CameraFacet>>{
        {"action.cameraImage", QT_TRANSLATE_NOOP("EditorCommand", "Kamerahintergrundbild öffnen …"),
         "Open Camera Background Image …", Inspector::camera, true, "virtual camera background",
         [](const CameraFacet& s) { return s.cameraAvailable(); },
         [](const CameraFacet& s) { s.chooseCameraBackdropImage(); }},
        {"action.cameraCache", QT_TRANSLATE_NOOP("EditorCommand", "Kamera-Cache leeren"), "Clear Camera Cache",
         Inspector::camera, true, "clear matte cache",
         [](const CameraFacet& s) { return s.project().camera.has_value(); },
         [](const CameraFacet& s) { s.clearCameraCache(); }},
    });
}

} // namespace vido
