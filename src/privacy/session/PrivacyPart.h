#pragma once

#include "editor/session/SessionFacet.h"
#include "privacy/session/PrivacyPartState.h"

namespace vido {

// The privacy review's part of the editor session: how far a scan and a
// tracking are, the handles that stop them, and the review's notice. The
// work itself is `PrivacySession`'s.
class PrivacyPart final : public PrivacyPartState, public SessionPart {
public:
    explicit PrivacyPart(SessionFacet host);

    // Asks the privacy review to show.
    void requestReview();

    // Stops a scan and a tracking of the old document; their late results are ignored.
    void documentClosing() override;
    bool analysing() const override;
};

} // namespace vido
