#pragma once

#include "base/Image.h"
#include "camera/types/CameraPlacement.h"

#include <QPointF>
#include <QRectF>
#include <optional>

namespace vido {

// The picture-in-picture camera: a square cut to the placement's shape, with
// an optional light ring and a shadow, anchored to one of nine places, moved
// to a free corner when it would cover the loupe and shrunk while the
// pointer is near. Rectangles are y-up canvas coordinates.
namespace CameraBubble {

// The corner radius of a shape as a share of the bubble's side.
double shapeFraction(CameraPlacement::Shape shape);

// The width of the light ring around a bubble of `side`, drawn or not.
double ringWidth(const CameraPlacement& placement, double side);

// The bubble's side for an output of `output`.
double size(const CameraPlacement& placement, const QRectF& output);

// The bubble of side `side` (size() when absent) at the placement's anchor,
// or in the free corner nearest to it when it would cover `avoiding`.
QRectF rect(const CameraPlacement& placement, std::optional<double> side, const std::optional<QRectF>& avoiding,
            const QRectF& output);

// The share of its side the bubble keeps with the pointer at `pointer`:
// 0.34 within 0.38 sides of its centre, all of it beyond 0.68 sides.
double pointerShrink(const QRectF& bubble, const QPointF& pointer);

// Draws `camera` (its centred square, mirrored when the placement says so)
// as the bubble over the canvas; the bubble is `given` when the caller placed
// it. Returns the drawn rectangle.
QRectF composite(ImageView canvas, ConstImageView camera, const CameraPlacement& placement,
                 const std::optional<QPointF>& pointer, const std::optional<QRectF>& avoiding,
                 const std::optional<QRectF>& given = std::nullopt);

} // namespace CameraBubble

} // namespace vido
