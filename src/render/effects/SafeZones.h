#pragma once

#include <QRectF>

namespace vido::SafeZones {

// Fractions of a frame kept clear on each side.
struct Insets {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    // `rect` in y-up coordinates.
    QRectF safeRect(const QRectF& rect) const;
};

// On a 9:16 or 4:5 frame the union of the platforms' control zones, on any
// other frame the uniform margin.
Insets combinedInsets(const QRectF& frame, double margin);

} // namespace vido::SafeZones
