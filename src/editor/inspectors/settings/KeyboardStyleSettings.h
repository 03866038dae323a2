#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// The keystroke overlay's style rows: each reads the project's style (the
// default one when it has none) and writes one member back as one project
// edit followed by a preview refresh.
QList<InspectorSetting> keyboardStyleSettings();

} // namespace vido
