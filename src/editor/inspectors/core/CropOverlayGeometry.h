#pragma once

#include "editor/session/CropFacet.h"
#include "render/types/SourceCrop.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace vido {

// Where the crop placement overlay draws: the video scaled to fit the space
// and centred in it, and the draft inside the video ("crop" space: origin at
// the video's top-left corner, y downwards).
struct CropOverlayGeometry {
    QRectF video;  // in the overlay's coordinates
    QRectF draft;  // in crop space

    static CropOverlayGeometry make(QSizeF space, QSizeF videoSize, const SourceCrop& draft);
    QRectF bounds() const { return {QPointF(0, 0), video.size()}; }
};

// A handle dragged by `translation` (crop space) since the drag began on the
// draft `origin`: the handle point is held inside the bounds, an edge moves
// against its opposite edge, a corner against the opposite corner, with the
// preset's ratio when it has one. The result goes through setCropDraft.
void dragCropHandle(CropFacet session, int handle, const QRectF& origin, QPointF translation,
                    const QRectF& bounds);

// Drags shorter than this (crop-space points) change nothing.
inline constexpr double cropHandleDragStart = 10;

} // namespace vido
