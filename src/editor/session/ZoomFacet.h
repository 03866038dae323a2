#pragma once

#include "editor/session/SessionFacet.h"
#include "model/types/ZoomSegment.h"

#include <QList>

namespace vido {

class ZoomPart;

// The zooms' face of the editor session: the selected zoom, the zooms in
// time order and the edits of the zoom card and the zoom lane.
class ZoomFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    const std::optional<Uuid>& selectedZoomID() const;
    std::optional<ZoomSegment> selectedZoom() const;
    // By start; equal starts keep their stored order.
    QList<ZoomSegment> sortedZooms() const;
    // With `seekInto` the playhead moves into it.
    void selectZoom(const Uuid& id, bool seekInto) const;
    // +1 next, -1 previous in time order; no wrap-around.
    void selectAdjacentZoom(int offset) const;
    void placeSelectedZoom() const;
    // Starts aiming a new zoom on the stage.
    void drawZoom() const;
    void moveSelectedZoomToPlayhead() const;
    void deleteSelectedZoom() const;
    void setZoomStyle(std::optional<ZoomSegment::Style> style, const Uuid& id) const;
    // Click zooms rebuilt from the clicks, typing zooms from the input recording.
    void regenerateAutomaticZooms() const;
    void regenerateKeyboardZooms() const;

    QMetaObject::Connection onSelectedZoomIDChanged(const QObject* context, Slot slot) const;

private:
    ZoomPart& zooms() const;
};

} // namespace vido
