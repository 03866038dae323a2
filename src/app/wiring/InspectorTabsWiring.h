#pragma once

namespace vido {

class InspectorTabs;

// The inspector's tab views: this build's own, then those of other folders.
void registerEveryInspectorTab(InspectorTabs& tabs);

} // namespace vido
