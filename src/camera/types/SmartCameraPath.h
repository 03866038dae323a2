#pragma once

#include "camera/types/CameraPlacementCases.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace vido {

// The camera layout over time of an installed preview item; owned by the
// camera subsystem and only held by the editor.
class CameraTimeline;

// Where the avoiding camera is at every sample of the output: its origin
// (y-up canvas pixels) one per `step` seconds, and where it chose an anchor.
struct SmartCameraPath {
    // Where the path moves the camera away from what it would cover, or
    // where the user fixed it.
    struct Marker {
        double time = 0;
        CameraAnchor desired = CameraAnchor::bottomRight;
        bool locked = false;

        bool operator==(const Marker&) const = default;
    };

    QList<QPointF> points;
    QList<Marker> markers;
    double step = 0;
    // The output the points are pixels of; empty: whatever canvas is drawn.
    QSizeF canvas;

    // The origin of the sample nearest to `outputTime` (halves away from
    // zero), clamped to the path; a time that is not a number counts as 0.
    std::optional<QPointF> point(double outputTime) const;
    // That origin on a canvas of `drawn` pixels (the preview draws the
    // output at the stage's size).
    std::optional<QPointF> point(double outputTime, QSizeF drawn) const;

    bool operator==(const SmartCameraPath&) const = default;
};

} // namespace vido
