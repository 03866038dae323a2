#pragma once

#include "base/Image.h"

#include <QRectF>

namespace vido {

// Writes a mask over the whole view: white inside the rounded rectangle
// (view coordinates), transparent outside, edges antialiased by the pixel's
// distance to the outline. The radius is limited to half the shorter side.
void roundedRectMask(ImageView destination, const QRectF& rect, double radius);

// Each destination pixel white at the highest alpha of the source within a
// disc of `radius` pixels around it: a shape grown outwards by the radius,
// as an outline is drawn behind it. Source and destination are different
// pixels.
void discMaximum(ConstImageView source, ImageView destination, double radius);

// Draws the soft shadow of a rounded rectangle under the image's content:
// with o = max(0.035 × shorter side, 2) the shape is moved down by o/2, filled
// black at alpha min(strength, 0.9), blurred with sigma o and composited over
// the image. Nothing happens when strength ≤ 0.
void shapeShadow(ImageView image, const QRectF& rect, double radius, double strength);

} // namespace vido
