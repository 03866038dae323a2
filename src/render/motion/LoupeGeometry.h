#pragma once

#include "model/types/LoupeOptions.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace vido {

// Where a loupe's lens sits in a frame (image space, y upwards) and how the
// frame is magnified into it.
struct LoupeGeometry {
    QRectF bounds;
    // Maps the frame so that the magnified source point lands on the lens centre.
    QTransform transform;
    double scale = 1;

    // `reveal` 0 … 1: the lens grows from 60 % to full size while it fades in.
    LoupeGeometry(const LoupeOptions& options, const QRectF& frame, const QPointF& center, double reveal);

    bool contains(const QPointF& point, bool rounded) const;
};

} // namespace vido
