#include "editor/inspectors/InspectorTabs.h"

#include "editor/inspectors/AudioInspector.h"
#include "editor/inspectors/ImageInspector.h"
#include "editor/inspectors/MaskInspector.h"
#include "editor/inspectors/PointerInspector.h"
#include "editor/inspectors/ZoomInspector.h"
#include "editor/inspectors/settings/AudioSettings.h"
#include "editor/inspectors/settings/CoverSettings.h"
#include "editor/inspectors/settings/ImageSettings.h"
#include "editor/inspectors/settings/PointerSettings.h"
#include "editor/inspectors/settings/ZoomSettings.h"

namespace vido {

void registerInspectorTabs(InspectorTabs& tabs)
{
    tabs.add(Inspector::zoom, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new ZoomInspector(session, context.parent);
    }, selectedZoomSettings() + loupeSettings() + zoomDefaultsSettings());
    tabs.add(Inspector::audio, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new AudioInspector(session, context.parent);
    }, trackVolumeSettings(0) + trackOptionSettings(0) + musicSettings(0)); // the speech picker's titles follow the movie
    tabs.add(Inspector::framing, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new ImageInspector(session, context.parent);
    }, framingSliderSettings() + framingPickerSettings() + framingDrawnSettings());
    tabs.add(Inspector::cover, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new MaskInspector(session, context.parent);
    }, coverSettings());
    tabs.add(Inspector::pointer, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new PointerInspector(session, context.parent);
    }, pointerMotionSettings() + pointerClickSettings() + pointerLoopSettings());
}

} // namespace vido
