#include "editor/inspectors/InspectorTabs.h"

#include "editor/inspectors/AudioInspector.h"
#include "editor/inspectors/PointerInspector.h"
#include "editor/inspectors/ZoomInspector.h"
#include "editor/inspectors/settings/AudioSettings.h"
#include "editor/inspectors/settings/PointerSettings.h"
#include "editor/inspectors/settings/ZoomSettings.h"

namespace vido {

void registerInspectorTabs(InspectorTabs& tabs)
{
    tabs.add(Inspector::zoom, [](SessionFacet session, const InspectorContext& context) -> QWidget* {
        return new ZoomInspector(session, context.parent);
    }, selectedZoomSettings() + loupeSettings() + zoomDefaultsSettings());
    tabs.add(Inspector::audio, [](SessionFacet session, const InspectorContext& context) -> QWidget* {
        return new AudioInspector(session, context.parent);
    }, trackVolumeSettings(0) + trackOptionSettings(0) + musicSettings(0)); // the speech picker's titles follow the movie
    tabs.add(Inspector::pointer, [](SessionFacet session, const InspectorContext& context) -> QWidget* {
        return new PointerInspector(session, context.parent);
    }, pointerMotionSettings() + pointerClickSettings() + pointerLoopSettings());
}

} // namespace vido
