#pragma once

#include "editor/session/SessionFacet.h"

namespace vido {

class GuidePart;

// The guides' face of the editor session: the guide sheet shown, and the
// privacy question asked before a guide leaves the computer.
class GuideFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    bool showingGuide() const;
    void setShowingGuide(bool showing) const;
    QMetaObject::Connection onShowingGuideChanged(const QObject* context, Slot slot) const;
    // Warns of privacy findings nobody has reviewed; true to go on.
    QCoro::Task<bool> confirmPrivacyBeforeSharing() const;

private:
    GuidePart& guides() const;
};

} // namespace vido
