#pragma once

#include "annotations/types/Annotation.h"
#include "base/Image.h"

#include <QRectF>
#include <optional>

namespace vido {

// One annotation drawn once: `image` covers `extent`, a rectangle in canvas
// units with y upwards (the image's first row is the extent's top).
struct AnnotationSprite {
    Image image;
    QRectF extent;
};

// Draws an annotation against a canvas of width × height units at `scale`
// pixels per unit (capped so the longer side stays within 4096 pixels).
// `progress` (0 … 1) draws arrows and freehand strokes in part. Nothing for
// a shape that has no area to draw on.
std::optional<AnnotationSprite> rasterizeAnnotation(const Annotation& annotation, double width, double height,
                                                    double scale, double progress);

// Black text on light colours, white on dark ones (BT.709 luma over 145).
bool usesDarkText(uint32_t rgb);

} // namespace vido
