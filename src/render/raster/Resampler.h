#pragma once

#include "base/Image.h"

namespace vido {

// An axis-aligned affine map from source to destination pixels: a source
// point s lands at s × scale + translation. Coordinates are continuous with
// pixel (0, 0) covering [0, 1) × [0, 1); y grows downwards as in memory.
struct ScaleTranslate {
    double scaleX = 1;
    double scaleY = 1;
    double translateX = 0;
    double translateY = 0;
};

enum class EdgeMode {
    Clamp,       // the source's edge pixels continue outwards (frames)
    Transparent, // nothing lies outside the source (sprites, stamps)
};

// Fills every destination pixel from the source through the inverse map with
// a separable bicubic filter (Catmull-Rom), widened when it shrinks so that
// downscaling does not alias. Positions stay sub-pixel exact: a slow pan
// moves the picture smoothly instead of in whole-pixel steps.
void resample(ConstImageView source, ImageView destination, const ScaleTranslate& map, EdgeMode edges);

} // namespace vido
