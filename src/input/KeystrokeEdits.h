#pragma once

#include "model/EditingProject.h"

#include <functional>
#include <optional>

namespace vido::KeystrokeEdits {

// The step document of an edited recording in a language; nothing leaves the
// project's steps as they are. The step builder sits above this library.
using StepRebuild = std::function<std::optional<StepDocument>(const InputRecording&, StepDocument::Language)>;

// Both edits act on the key presses with start ≤ seconds < end and give
// nothing when there is none (or the range holds a number that is not finite).

// The project with those key presses hidden from the keystroke overlay.
std::optional<EditingProject> hiding(const EditingProject& project, double start, double end);

// The project without the key input of the range and what was derived from
// it: guide rows, focus samples, hidden-key entries and typing zooms; steps
// come from `rebuildSteps` and keep improved wordings of unchanged steps.
std::optional<EditingProject> deleting(const EditingProject& project, double start, double end,
                                       const StepRebuild& rebuildSteps);

// The project with the passages added to its speed sections, ordered by
// start, and smooth speed changes. Passages holding a number that is not
// finite are left out.
EditingProject applyingTypingPassages(const EditingProject& project, const QList<SpeedSection>& passages);

} // namespace vido::KeystrokeEdits
