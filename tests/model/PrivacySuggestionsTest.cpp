#include "model/PrivacySuggestions.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(PrivacySuggestions, CountsTheSuggestedFindingsOnly)
{
    const std::pair<const char*, int> cases[] = {
        {R"({"suggestions":[],"dismissed":[{"id":1}],"accepted":[{"id":2}]})", 0},
        {R"({"suggestions":[{"id":1}],"dismissed":[{"id":2}]})", 1},
        {R"({"suggestions":[{"id":1},{"id":2}]})", 2},
        {R"({"accepted":[{"id":2}]})", 0},
    };
    for (const auto& [review, count] : cases) {
        EditingProject project;
        project.privacyReview = PrivacyReview::fromEncoded(review);
        EXPECT_EQ(pendingPrivacySuggestionCount(project), count) << review;
    }
    EXPECT_EQ(pendingPrivacySuggestionCount(EditingProject()), 0);
}
