#include "editor/inspectors/InspectorTabs.h"

namespace vido {

InspectorTabs& InspectorTabs::shared()
{
    static InspectorTabs tabs;
    return tabs;
}

void InspectorTabs::add(Inspector tab, Factory factory) { factories_.insert(tab, std::move(factory)); }

} // namespace vido
