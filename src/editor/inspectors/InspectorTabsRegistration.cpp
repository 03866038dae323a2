#include "editor/inspectors/InspectorTabs.h"

#include "editor/inspectors/AudioInspector.h"
#include "editor/inspectors/ZoomInspector.h"

namespace vido {

void registerInspectorTabs(InspectorTabs& tabs)
{
    tabs.add(Inspector::zoom, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new ZoomInspector(session, context.parent);
    });
    tabs.add(Inspector::audio, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new AudioInspector(session, context.parent);
    });
}

} // namespace vido
