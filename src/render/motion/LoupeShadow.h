#pragma once

#include "model/types/LoupeOptions.h"
#include "render/raster/PlacedImage.h"

#include <QRectF>
#include <optional>

namespace vido::LoupeShadow {

// The soft shadow of one lens shape, blurred once and stored, so that a frame
// only scales and composites it.
struct Stamp {
    Image image;
    // The lens rectangle the shadow was drawn for, and the drawn area around
    // it, both relative to the reference's top-left corner.
    QRectF reference;
    QRectF extent;
};

struct Stamps {
    Stamp circle;
    Stamp rounded;

    const Stamp& operator[](LoupeOptions::Shape shape) const
    {
        return shape == LoupeOptions::Shape::circle ? circle : rounded;
    }
};

// Built once per process on first use, also when several threads ask at once.
const Stamps& stamps();

// The lens: `content` (the magnified frame, frame-sized) cut to the rounded
// `bounds` with the border ring, its alpha multiplied by `opacity`. `bounds`
// and `frame` are in image space (y upwards); the result is placed in frame
// pixels.
PlacedImage lens(ConstImageView content, const QRectF& bounds, const LoupeOptions& options, double radius,
                 double opacity, const QRectF& frame);

// Draws the stamp of `shape` under the lens `bounds` (image space of `frame`),
// at min(opacity, 0.9) / 0.9 of its strength.
void apply(ImageView frame, LoupeOptions::Shape shape, const QRectF& bounds, double opacity);

} // namespace vido::LoupeShadow
