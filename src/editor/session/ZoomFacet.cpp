#include "editor/session/ZoomFacet.h"

#include "composition/CameraOutputs.h"
#include "editor/session/EditorSession.h"

namespace vido {

const std::optional<Uuid>& ZoomFacet::selectedZoomID() const { return session().selectedZoomID(); }

QMetaObject::Connection ZoomFacet::onSelectedZoomIDChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::selectedZoomIDChanged, context, std::move(slot));
}

std::optional<ZoomSegment> ZoomFacet::selectedZoom() const { return session().selectedZoom(); }
QList<ZoomSegment> ZoomFacet::sortedZooms() const { return session().sortedZooms(); }
void ZoomFacet::selectZoom(const Uuid& id, bool seekInto) const { session().selectZoom(id, seekInto); }
void ZoomFacet::selectAdjacentZoom(int offset) const { session().selectAdjacentZoom(offset); }
void ZoomFacet::placeSelectedZoom() const { session().placeSelectedZoom(); }
void ZoomFacet::moveSelectedZoomToPlayhead() const { session().moveSelectedZoomToPlayhead(); }
void ZoomFacet::deleteSelectedZoom() const { session().deleteSelectedZoom(); }
void ZoomFacet::regenerateAutomaticZooms() const { session().regenerateAutomaticZooms(); }
void ZoomFacet::regenerateKeyboardZooms() const { session().regenerateKeyboardZooms(); }

std::shared_ptr<const CameraFrameInstruction> ZoomFacet::previewInstruction() const
{
    return session().previewInstruction();
}

bool ZoomFacet::cameraFootage() const
{
    const CameraOutputs* camera = session().partAs<CameraOutputs>();
    return camera && camera->hasCameraFootage();
}

void ZoomFacet::setZoomStyle(std::optional<ZoomSegment::Style> style, const Uuid& id) const
{
    session().setZoomStyle(style, id);
}

} // namespace vido
