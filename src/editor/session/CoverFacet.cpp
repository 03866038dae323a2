#include "editor/session/CoverFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

const std::optional<Uuid>& CoverFacet::selectedCoverID() const { return session().selectedCoverID(); }

QMetaObject::Connection CoverFacet::onSelectedCoverIDChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::selectedCoverIDChanged, context, std::move(slot));
}

const std::optional<CoverRegion>& CoverFacet::coverDrag() const { return session().coverDrag(); }

QMetaObject::Connection CoverFacet::onCoverDragChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::coverDragChanged, context, std::move(slot));
}

void CoverFacet::selectCover(const Uuid& id) const { session().selectCover(id); }

void CoverFacet::updateCover(const Uuid& id, const std::function<void(CoverRegion&)>& change) const
{
    session().updateCover(id, change);
}

void CoverFacet::deleteCover(const Uuid& id) const { session().deleteCover(id); }

void CoverFacet::dragCoverEdge(const Uuid& id, bool start, double delta, bool commit) const
{
    session().dragCoverEdge(id, start, delta, commit);
}

int CoverFacet::showPrivacyRequest() const { return session().showPrivacyRequest(); }
void CoverFacet::setShowPrivacyRequest(int request) const { session().setShowPrivacyRequest(request); }

} // namespace vido
