#pragma once

#include "model/EditingProject.h"

#include <functional>

namespace vido::ProjectMetadata {

// Builds the steps of an input recording in a language, without keyboard
// layouts. The step builder sits above the store, so start-up installs it.
using LegacyStepBuilder = std::function<StepDocument(const InputRecording&, StepDocument::Language)>;

// Before any project is loaded.
void installLegacyStepBuilder(LegacyStepBuilder builder);

// An old project whose input recorded steps but that has no step document
// gets them built in the preferred language, when there is at least one;
// the next save writes them. Without an installed builder nothing changes.
void rebuildLegacySteps(EditingProject& project);

} // namespace vido::ProjectMetadata
