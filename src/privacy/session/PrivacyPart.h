#pragma once

#include "editor/session/SessionFacet.h"
#include "privacy/session/PrivacyPartState.h"

#include <functional>

namespace vido {

// The privacy review's part of the editor session: how far a scan and a
// tracking are, the handles that stop them, and the review's notice. The
// work itself is `PrivacySession`'s.
class PrivacyPart final : public PrivacyPartState, public SessionPart {
public:
    struct Services {
        // Starts a privacy scan of the session's movie.
        std::function<void(const SessionFacet& session)> startScan = [](const SessionFacet&) {};
    };

    explicit PrivacyPart(SessionFacet host);
    PrivacyPart(SessionFacet host, Services services);

    // Asks the privacy review to show.
    void requestReview();
    // Scans the open movie for private text.
    void startScan() const;

    // Stops a scan and a tracking of the old document; their late results are ignored.
    void documentClosing() override;
    bool analysing() const override;

private:
    SessionFacet host_;
    Services services_;
};

} // namespace vido
