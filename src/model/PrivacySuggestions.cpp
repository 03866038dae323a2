#include "model/PrivacySuggestions.h"

namespace vido {

int pendingPrivacySuggestionCount(const EditingProject& project)
{
    return project.privacyReview ? int(project.privacyReview->suggestions.size()) : 0;
}

} // namespace vido
