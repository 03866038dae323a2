#pragma once

#include "guides/session/StepInspection.h"

namespace vido {

class InspectorTabs;

// The "Anleitung" tab with its settings, over the given models.
void registerStepsTab(InspectorTabs& tabs, StepInspection::Models models);
// The same over the desktop's models: none rewords steps yet, so the tab says so.
void registerDesktopStepsTab(InspectorTabs& tabs);

} // namespace vido
