#include "privacy/session/PrivacyPart.h"

namespace vido {

PrivacyPart::PrivacyPart(SessionFacet host)
    : PrivacyPart(host, Services())
{
}

PrivacyPart::PrivacyPart(SessionFacet host, Services services)
    : host_(host)
    , services_(std::move(services))
{
}

void PrivacyPart::requestReview() { setShowPrivacyRequest(showPrivacyRequest() + 1); }
void PrivacyPart::startScan() const { services_.startScan(host_); }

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
