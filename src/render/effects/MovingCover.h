#pragma once

#include "model/types/CoverRegion.h"

#include <QList>
#include <QRectF>

namespace vido {

// A privacy cover with its keyframes read once, so that a frame only
// interpolates. Rectangles are normalised, y downwards, and standardised:
// never of negative width or height.
class MovingCover {
public:
    struct Keyframe {
        double time = 0;
        QRectF rect;
        bool obscuresUncertainFrame = false;
    };
    struct Shape {
        QRectF rect;
        // The whole frame must be hidden: the cover's place is not known.
        bool uncertain = false;
    };

    explicit MovingCover(CoverRegion region);

    const CoverRegion& region() const { return region_; }
    // 1 inside [start, end), fading by smoothstep over `fade` seconds outside.
    double opacity(double seconds) const;
    Shape rect(double seconds) const;

private:
    CoverRegion region_;
    QList<Keyframe> keyframes_;
    // A keyframe holding a number that is not finite leaves the place unknown: hide everything.
    bool unreadable_ = false;
};

} // namespace vido
