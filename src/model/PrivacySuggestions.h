#pragma once

#include "model/EditingProject.h"

namespace vido {

// The findings the privacy review still suggests and nobody has accepted or
// dismissed; 0 without a review.
int pendingPrivacySuggestionCount(const EditingProject& project);

} // namespace vido
