#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// The image tab's rows as data over the project's framing (the default
// framing when it has none): padding, corners (only without a device
// frame) and shadow; and the aspect and device pickers of "Mehr Optionen".
QList<InspectorSetting> framingSliderSettings();
QList<InspectorSetting> framingPickerSettings();
// The controls the tab draws itself: the backdrop tiles and the crop's
// fields, offered while the crop is placed.
QList<InspectorSetting> framingDrawnSettings();

} // namespace vido
