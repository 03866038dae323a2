// The privacy review of project.json as the review panel reads it: its
// pending count, and the next scan's findings folded in.
#include "FuzzFile.h"
#include "model/PrivacySuggestions.h"
#include "model/ProjectFile.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    fuzz::guarded([&] {
        const EditingProject project = ProjectFile::decode(fuzz::bytes(data, size));
        pendingPrivacySuggestionCount(project);
        if (!project.privacyReview)
            return;
        // A scan finds each finding anew, under a new id.
        QList<PrivacyFinding> found = project.privacyReview->suggestions + project.privacyReview->dismissed;
        for (PrivacyFinding& finding : found)
            finding.id = Uuid::create();
        PrivacyReview review = *project.privacyReview;
        review.merge(found, project.covers.value_or(QList<CoverRegion>{}));
    });
    return 0;
}
