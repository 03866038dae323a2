#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// The step tab's rows as data: "Sprache der Schritte" ("steps.language"),
// which rebuilds the steps in the chosen language as one edit.
QList<InspectorSetting> stepSettings();

} // namespace vido
