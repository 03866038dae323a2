#include "model/PrivacySuggestions.h"

namespace vido {

int pendingPrivacySuggestionCount(const EditingProject& project)
{
    if (!project.privacyReview)
        return 0;
    const json::Document document = json::Document::parse(project.privacyReview->encoded());
    const json::Node review = document.root();
    if (!review.isObject())
        return 0;
    const auto suggestions = review.find("suggestions");
    return suggestions && suggestions->isArray() ? int(suggestions->size()) : 0;
}

} // namespace vido
