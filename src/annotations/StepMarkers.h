#pragma once

#include "annotations/AnnotationEditing.h"

namespace vido {

// Output seconds, lower ≤ t < upper.
struct OutputRange {
    double lower = 0;
    double upper = 0;
};

// One step marker for every recorded click (within `range`) that no
// annotation is bound to yet, each bound to its click and selected; clicks
// stored only with the project join the input recording first.
AnnotationEdit addStepMarkers(const EditingProject& project, const CursorTiming& timing,
                              const std::optional<OutputRange>& range = std::nullopt);

// The range dialog opens at the playhead and ends with the output; it
// creates markers only for a range that is not empty.
OutputRange initialStepMarkerRange(const CursorTiming& timing, double playhead);
inline bool canCreateStepMarkers(const OutputRange& range) { return range.lower < range.upper; }

} // namespace vido
