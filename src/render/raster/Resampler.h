#pragma once

#include "base/Image.h"

#include <QSize>
#include <memory>

namespace vido {

// An axis-aligned affine map from source to destination pixels: a source
// point s lands at s × scale + translation. Coordinates are continuous with
// pixel (0, 0) covering [0, 1) × [0, 1); y grows downwards as in memory.
// A negative scaleX mirrors the source left to right.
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

// Each destination pixel the mean of a 2 × 2 block of the source (the
// destination at most half the source's size): a cheap first step of a
// strong reduction, leaving the filter fewer and narrower taps.
void halve(ConstImageView source, ImageView destination);

// The same resampling prepared once for a source and destination size, for
// callers that draw its rows in bands inside their own pass over the rows
// (sample, then blend, while the band is in the cache).
class Resampling {
public:
    Resampling(QSize source, QSize destination, const ScaleTranslate& map, EdgeMode edges);
    // Destination rows first … first + band.height − 1 into `band`.
    void rows(ConstImageView source, int first, ImageView band) const;

private:
    struct Tables;
    std::shared_ptr<const Tables> tables_; // null: nothing to sample, rows come out transparent
};

} // namespace vido
