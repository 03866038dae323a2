#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// A magnification as the zoom controls show it: two decimals of the
// current locale, then "×".
QString magnificationText(double magnification);

// The selected zoom's editor: style, strength (its own for full screen, its
// lens's for a loupe), duration up to the end of the movie, the camera
// easing (full screen only) and whether it is shown.
QList<InspectorSetting> selectedZoomSettings();

// The look of the selected loupe zoom's lens ("zoom.loupe.").
QList<InspectorSetting> loupeSettings();

// "Zooms anzeigen", the defaults for new zooms and the two regenerations.
QList<InspectorSetting> zoomDefaultsSettings();

} // namespace vido
