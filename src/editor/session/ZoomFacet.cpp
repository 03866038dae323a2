#include "editor/session/ZoomFacet.h"

#include "editor/session/EditorSession.h"
#include "editor/session/ZoomPart.h"

namespace vido {

ZoomPart& ZoomFacet::zooms() const { return part<ZoomPart>(); }

const std::optional<Uuid>& ZoomFacet::selectedZoomID() const { return zooms().selectedZoomID(); }

QMetaObject::Connection ZoomFacet::onSelectedZoomIDChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&zooms(), &ZoomPartState::selectedZoomIDChanged, context, std::move(slot));
}

std::optional<ZoomSegment> ZoomFacet::selectedZoom() const { return zooms().selectedZoom(); }
QList<ZoomSegment> ZoomFacet::sortedZooms() const { return zooms().sortedZooms(); }
void ZoomFacet::selectZoom(const Uuid& id, bool seekInto) const { zooms().selectZoom(id, seekInto); }
void ZoomFacet::selectAdjacentZoom(int offset) const { zooms().selectAdjacentZoom(offset); }
void ZoomFacet::placeSelectedZoom() const { zooms().placeSelectedZoom(); }
void ZoomFacet::moveSelectedZoomToPlayhead() const { zooms().moveSelectedZoomToPlayhead(); }
void ZoomFacet::deleteSelectedZoom() const { zooms().deleteSelectedZoom(); }
void ZoomFacet::regenerateAutomaticZooms() const { zooms().regenerateAutomaticZooms(); }
void ZoomFacet::regenerateKeyboardZooms() const { zooms().regenerateKeyboardZooms(); }

// The part takes the drawn target: it is made before the drawing starts.
void ZoomFacet::drawZoom() const
{
    zooms();
    beginPlacement(Placement::zoom(std::nullopt));
}


void ZoomFacet::setZoomStyle(std::optional<ZoomSegment::Style> style, const Uuid& id) const
{
    zooms().setZoomStyle(style, id);
}

} // namespace vido
