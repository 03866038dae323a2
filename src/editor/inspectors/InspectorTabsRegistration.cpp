#include "editor/inspectors/InspectorTabs.h"

#include "editor/inspectors/ImageInspector.h"
#include "editor/inspectors/MaskInspector.h"
#include "editor/inspectors/PointerInspector.h"

namespace vido {

void registerInspectorTabs(InspectorTabs& tabs)
{
    tabs.add(Inspector::framing, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new ImageInspector(session, context.parent);
    });
    tabs.add(Inspector::cover, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new MaskInspector(session, context.parent);
    });
    tabs.add(Inspector::pointer, [](EditorSession& session, const InspectorContext& context) -> QWidget* {
        return new PointerInspector(session, context.parent);
    });
}

} // namespace vido
