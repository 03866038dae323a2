#pragma once

#include "editor/session/SessionFacet.h"

namespace vido {

// The guides' face of the editor session: the guide sheet shown, and the
// privacy question asked before a guide leaves the computer.
class GuideFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    void setShowingGuide(bool showing) const;
    // Warns of privacy findings nobody has reviewed; true to go on.
    QCoro::Task<bool> confirmPrivacyBeforeSharing() const;
};

} // namespace vido
