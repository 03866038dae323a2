#pragma once

#include "camera/types/CameraPlacement.h"

#include <QPointF>
#include <QRectF>
#include <optional>

namespace vido {

// Where the screen and the camera go for a camera layout, and how a change
// of layout blends them. Rectangles are y-up output pixels.
namespace AdvancedCameraRenderer {

struct Geometry {
    // The screen's area before a device inset, and the camera's.
    QRectF screen;
    QRectF camera;
    // The camera shape's corner radius and its ring, in pixels (0: none).
    double radius = 0;
    double border = 0;
    // 0 hides the screen, 1 shows it fully.
    double screenOpacity = 1;
    // 0 fills the camera rectangle with the picture, 1 fits the whole
    // picture into it; it also weighs the camera's shadow between the
    // placement's (0) and the framing's (1).
    double cameraFit = 0;

    // Every field a + fraction × (b − a).
    Geometry interpolated(const Geometry& to, double fraction) const;

    bool operator==(const Geometry&) const = default;
};

// The geometry of one layout on `canvas` with `content` (the canvas inside
// the padding). A cut-out's placement comes with its anchor already
// replaced. `pathOrigin` (a planned camera path) places the camera and stops
// it dodging `avoiding`; a pointer near it shrinks it at its anchor, clear
// of `avoiding` again.
Geometry geometry(CameraPlacement::Layout layout, const CameraPlacement& placement,
                  const std::optional<QPointF>& pathOrigin, const std::optional<QPointF>& pointer,
                  const QRectF& canvas, const QRectF& content, const std::optional<QRectF>& avoiding,
                  double cornerFraction);

// `rect`, given in the space of `from`, in the space of `to`; none when
// either is absent.
std::optional<QRectF> mapRect(const std::optional<QRectF>& rect, const std::optional<QRectF>& from,
                              const QRectF& to);

} // namespace AdvancedCameraRenderer

} // namespace vido
