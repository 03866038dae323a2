#include "privacy/session/PrivacyPart.h"

namespace vido {

PrivacyPart::PrivacyPart(SessionFacet) {}

void PrivacyPart::requestReview() { setShowPrivacyRequest(showPrivacyRequest() + 1); }

void PrivacyPart::documentClosing()
{
    privacyTask_.cancel();
    privacyScanID_.reset();
    setPrivacyTask({});
    setPrivacyProgress(std::nullopt);
    maskTrackingTask_.cancel();
    maskTrackingID_.reset();
    setMaskTrackingTask({});
    setMaskTrackingProgress(std::nullopt);
    setPrivacyNotice(std::nullopt);
}

bool PrivacyPart::analysing() const { return privacyTask().running() || maskTrackingTask().running(); }

} // namespace vido

#include "privacy/session/moc_PrivacyPartState.cpp"
