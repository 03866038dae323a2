#include "model/PrivacySuggestions.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(PrivacySuggestions, CountsTheOpenSuggestionsOnly)
{
    EditingProject project;
    EXPECT_EQ(pendingPrivacySuggestionCount(project), 0);
    project.privacyReview = PrivacyReview{.dismissed = QList<PrivacyFinding>(1), .accepted = QList<PrivacyFinding>(2)};
    EXPECT_EQ(pendingPrivacySuggestionCount(project), 0);
    project.privacyReview->suggestions = QList<PrivacyFinding>(2);
    EXPECT_EQ(pendingPrivacySuggestionCount(project), 2);
}
