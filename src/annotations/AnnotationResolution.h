#pragma once

#include "annotations/types/Annotation.h"
#include "render/timing/CursorTiming.h"

#include <optional>

namespace vido {

struct EditingProject;

// The annotations as rendered: valid ones only, click-bound ones moved to
// their click's time (output time with a timing), sorted by start and id
// text, steps numbered 1, 2, 3 … across both anchors.
QList<Annotation> resolvedAnnotations(const EditingProject& project, const std::optional<CursorTiming>& timing);

} // namespace vido
