#pragma once

#include "guides/session/StepInspection.h"

namespace vido {

class InspectorTabs;

// The "Anleitung" tab with its settings, over the given models.
void registerStepsTab(InspectorTabs& tabs, StepInspection::Models models);

} // namespace vido
