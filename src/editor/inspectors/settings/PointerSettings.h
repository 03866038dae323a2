#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// The pointer tab's rows as data. Each reads the project's pointer style
// (the defaults when it has none) and writes one field of it back as a
// project edit followed by a preview refresh; optional fields show their
// fallback until written, and a write stores the value explicitly.

// "Bewegung": visibility, smoothing, motion blur, camera blur, idle hiding,
// pointer kind and size.
QList<InspectorSetting> pointerMotionSettings();
// "Klicks": the highlight and its style, size and colours, then the click
// sound and its volume.
QList<InspectorSetting> pointerClickSettings();
// "Loop": the loop switch, its duration and whether the zoom returns too;
// disabled while the output is shorter than 3 s.
QList<InspectorSetting> pointerLoopSettings();

} // namespace vido
