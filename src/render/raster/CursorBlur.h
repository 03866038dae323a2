#pragma once

#include "base/Image.h"
#include "render/raster/PlacedImage.h"

#include <QPoint>
#include <QPointF>
#include <optional>
#include <span>

namespace vido {

struct RgbColor {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// The three per-pixel kernels of pointer motion blur, camera motion blur and
// the click spotlight. Coordinates are frame pixels with y growing downwards;
// pixel centres lie at +0.5, samples between them are bilinear.

// Pointer shutter: each output pixel p averages the sprite sampled at p − offset
// over 2…16 offsets; samples outside the sprite count as transparent but still
// count, so the trail fades. The output covers the sprite moved by every
// offset. Absent for fewer than 2 or more than 16 offsets.
std::optional<PlacedImage> cursorShutter(ConstImageView sprite, QPoint origin, std::span<const QPointF> offsets);

// Camera shutter over a whole frame: with δ = pan + (p − centre) × zoom,
// out(p) = ½ S(p) + ¼ S(p − δ) + ¼ S(p + δ), every sample point clamped half a
// pixel inside the frame so no transparent border is pulled in. The output has
// the frame's size and must not share its pixels.
void cameraShutter(ConstImageView frame, ImageView out, QPointF pan, double zoom, QPointF centre);

// Spotlight around a click, in place: with d = |p − centre| / max(1, radius),
// colour is darkened by smoothstep(0.78, 1, d) × opacity × 0.45 and mixed
// towards colour × alpha by (1 − smoothstep(0.035, 0.07, |d − 0.86|)) ×
// opacity × 0.2; alpha is kept.
void spotlight(ImageView image, QPointF centre, double radius, double opacity, RgbColor colour);

} // namespace vido
