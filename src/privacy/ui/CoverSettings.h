#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// The cover tab's one setting for the palette: the style picker its first
// mask card draws, offered while the project has covers.
QList<InspectorSetting> coverSettings();

} // namespace vido
