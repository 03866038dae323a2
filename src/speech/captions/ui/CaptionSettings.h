#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// The caption tab's rows: the look and position, the rows under "Mehr
// Optionen" (font, size, colours, box, outline, upper case) and the switch
// that burns captions into exported videos.
QList<InspectorSetting> captionLookSettings();
QList<InspectorSetting> captionMoreSettings();
QList<InspectorSetting> captionBurnSettings();

} // namespace vido
