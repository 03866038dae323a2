#include "app/wiring/InspectorTabsWiring.h"

#include "camera/ui/CameraInspector.h"
#include "camera/ui/ImageInspector.h"
#include "chapters/ui/ChapterInspector.h"
#include "editor/inspectors/InspectorTabs.h"
#include "guides/ui/StepsTab.h"
#include "input/ui/KeyboardInspector.h"
#include "privacy/ui/MaskInspector.h"
#include "speech/captions/ui/CaptionsInspector.h"

namespace vido {

void registerEveryInspectorTab(InspectorTabs& tabs)
{
    registerInspectorTabs(tabs);
    registerFramingTab(tabs);
    registerCoverTab(tabs);
    registerCameraTab(tabs);
    registerKeyboardTab(tabs);
    registerDesktopCaptionsTab(tabs);
    registerChaptersTab(tabs);
    registerDesktopStepsTab(tabs);
}

} // namespace vido
