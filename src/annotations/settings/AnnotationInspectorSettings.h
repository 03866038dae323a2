#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// The inspector's rows for the first selected annotation, written to every
// selected one. The colour row and the two text fields sit between these
// groups in the panel.
QList<InspectorSetting> annotationAnchorSettings();   // "Verankerung"
QList<InspectorSetting> annotationLineSettings();     // stroke, opacity, shadow, rotation
QList<InspectorSetting> annotationStyleSettings();    // from the caption toggle to "Als Anmerkungsstil übernehmen"

} // namespace vido
