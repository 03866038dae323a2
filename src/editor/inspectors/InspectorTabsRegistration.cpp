#include "editor/inspectors/InspectorTabs.h"

namespace vido {

void registerInspectorTabs(InspectorTabs& tabs)
{
    Q_UNUSED(tabs);
}

} // namespace vido
