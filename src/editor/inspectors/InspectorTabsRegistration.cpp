#include "editor/inspectors/InspectorTabs.h"

#include "editor/inspectors/CropInspector.h"
#include "editor/inspectors/MaskInspector.h"
#include "editor/inspectors/PointerInspector.h"
#include "editor/inspectors/ZoomInspector.h"

namespace vido {

void registerInspectorTabs(InspectorTabs& tabs)
{
    tabs.add(Inspector::zoom, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new ZoomInspector(session, context.parent);
    });
    tabs.add(Inspector::cover, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new MaskInspector(session, context.parent);
    });
    tabs.add(Inspector::pointer, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new PointerInspector(session, context.parent);
    });
}

} // namespace vido
