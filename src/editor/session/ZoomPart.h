#pragma once

#include "editor/session/SessionFacet.h"
#include "editor/session/ZoomPartState.h"
#include "model/types/ZoomSegment.h"

#include <QList>
#include <optional>

namespace vido {

// The zooms' part of the editor session: the selected zoom, the zoom edits of
// the card, the lane and the palette, and the zoom targets drawn on the stage.
class ZoomPart final : public ZoomPartState, public SessionPart {
public:
    explicit ZoomPart(SessionFacet host);

    // By start; equal starts keep their stored order.
    QList<ZoomSegment> sortedZooms() const;
    std::optional<ZoomSegment> selectedZoom() const;
    // With `seekInto` the playhead moves min(half its length, 0.45 s) into it.
    void selectZoom(const Uuid& id, bool seekInto);
    // +1 next, -1 previous in time order; no wrap-around.
    void selectAdjacentZoom(int offset);
    void placeSelectedZoom();
    void moveSelectedZoomToPlayhead();
    // Selects the zoom that followed it, else the new last one.
    void deleteSelectedZoom();
    void addZoomAtPlayhead();
    // Appends a manual zoom at the playhead aimed at (x, y) to `copy`; none
    // when no source is loaded or the target is not finite.
    std::optional<Uuid> addZoom(EditingProject& copy, double x, double y) const;
    void setZoomStyle(std::optional<ZoomSegment::Style> style, const Uuid& id);
    // Stored only when it changed something; the preview is refreshed anyway.
    void trimOverlappingZooms(const Uuid& id);
    // Click zooms rebuilt from the clicks inside the source crop, cut around
    // the manual and typing zooms.
    void regenerateAutomaticZooms();
    // Typing zooms rebuilt from the input recording; every other zoom is cut
    // around them.
    void regenerateKeyboardZooms();

    void documentOpened() override;
    // Aims the placement's zoom, or a new one at the playhead, at the middle
    // of the drawn rectangle.
    bool placementDrawn(const Placement& placement, const QRectF& rect) override;

private:
    SessionFacet host_;
};

} // namespace vido
