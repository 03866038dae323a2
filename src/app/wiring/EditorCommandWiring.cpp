#include "app/wiring/EditorCommandWiring.h"

#include "annotations/ui/AnnotationMenu.h"
#include "camera/ui/CameraActions.h"
#include "camera/ui/FramingActions.h"
#include "editor/inspectors/MusicActions.h"
#include "editor/inspectors/ZoomActions.h"
#include "editor/window/EditorActions.h"
#include "guides/ui/GuideActions.h"
#include "looks/ui/PresetActions.h"
#include "privacy/ui/PrivacyActions.h"
#include "speech/captions/ui/CaptionActions.h"
#include "speech/ui/TranscriptCommands.h"

namespace vido {

void registerPaletteActions(CommandRegistry& registry, EditorSession& session, PresetLibrary& presets,
                            std::function<QWidget*()> editorWindow)
{
    registerEditorActions(registry, session);
    registerAnnotationActions(registry, session);
    registerCaptionActions(registry, session);
    registerFramingActions(registry, session);
    registerZoomActions(registry, session);
    registerGuideActions(registry, session);
    registerPrivacyActions(registry, session);
    registerPresetActions(registry, session, presets, std::move(editorWindow));
    registerCameraActions(registry, session);
    registerMusicActions(registry, session);
    registerTranscriptActions(registry, session);
}

} // namespace vido
