#include "privacy/session/CoverFacet.h"

#include "privacy/session/CoverPart.h"

namespace vido {

CoverPart& CoverFacet::covers() const { return part<CoverPart>(); }

const std::optional<Uuid>& CoverFacet::selectedCoverID() const { return covers().selectedCoverID(); }

QMetaObject::Connection CoverFacet::onSelectedCoverIDChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&covers(), &CoverPartState::selectedCoverIDChanged, context, std::move(slot));
}

const std::optional<CoverRegion>& CoverFacet::coverDrag() const { return covers().coverDrag(); }

QMetaObject::Connection CoverFacet::onCoverDragChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&covers(), &CoverPartState::coverDragChanged, context, std::move(slot));
}

void CoverFacet::selectCover(const Uuid& id) const { covers().selectCover(id); }

void CoverFacet::updateCover(const Uuid& id, const std::function<void(CoverRegion&)>& change) const
{
    covers().updateCover(id, change);
}

void CoverFacet::deleteCover(const Uuid& id) const { covers().deleteCover(id); }

void CoverFacet::dragCoverEdge(const Uuid& id, bool start, double delta, bool commit) const
{
    covers().dragCoverEdge(id, start, delta, commit);
}

// The part takes the drawn rectangle: it is made before the drawing starts.
void CoverFacet::drawCover() const
{
    covers();
    beginPlacement(Placement::cover());
}

void CoverFacet::drawCoverKeyframe(const Uuid& id, double seconds) const
{
    covers();
    beginPlacement(Placement::coverKeyframe(id, seconds));
}

} // namespace vido
