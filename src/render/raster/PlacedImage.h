#pragma once

#include "base/Image.h"
#include "render/raster/Resampler.h"

#include <QPoint>

namespace vido {

// An image placed in a frame: its top-left pixel lies at `origin`.
struct PlacedImage {
    Image image;
    QPoint origin;

    QRect rect() const { return {origin, QSize(image.width(), image.height())}; }
};

// The image moved and scaled by the map (frame pixels), on the whole pixels
// its new extent touches, transparent around it: a sprite or a stamp ready to
// composite. Empty when the map leaves nothing.
PlacedImage placeImage(ConstImageView image, const ScaleTranslate& map);

// Composites a placed image over the frame within the clip rectangle (frame
// pixels), its alpha multiplied by opacity.
void compositeOver(const PlacedImage& placed, ImageView frame, const QRect& clip, double opacity = 1);

} // namespace vido
