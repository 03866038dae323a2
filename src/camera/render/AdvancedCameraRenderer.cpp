#include "camera/render/AdvancedCameraRenderer.h"

#include "camera/render/CameraBubble.h"
#include "camera/render/PersonFraming.h"
#include "camera/types/FrameAreas.h"

#include <algorithm>

namespace vido::AdvancedCameraRenderer {

namespace {

double lerp(double a, double b, double t) { return a + t * (b - a); }

Geometry split(const CameraPlacement& placement, const QRectF& canvas, const QRectF& content, double cornerFraction)
{
    const FrameAreas::Halves halves =
        FrameAreas::split(content, canvas, FrameAreas::splitSides(placement));
    Geometry g;
    g.screen = halves.screen;
    g.camera = halves.camera;
    g.radius = cornerFraction * std::min(g.camera.width(), g.camera.height());
    g.screenOpacity = 1;
    g.cameraFit = 1;
    return g;
}

// A cut-out placed at the style's own point, kept inside the canvas.
QRectF atCustomPoint(const QRectF& bubble, const CameraPlacement::CutoutStyle& style, const QRectF& canvas)
{
    const double x = std::min(std::max(style.x * canvas.width() - bubble.width() / 2, canvas.left()),
                              canvas.right() - bubble.width());
    const double y = std::min(std::max(style.y * canvas.height() - bubble.height() / 2, canvas.top()),
                              canvas.bottom() - bubble.height());
    return {x, y, bubble.width(), bubble.height()};
}

} // namespace

Geometry Geometry::interpolated(const Geometry& to, double fraction) const
{
    return {lerpRect(screen, to.screen, fraction),
            lerpRect(camera, to.camera, fraction),
            lerp(radius, to.radius, fraction),
            lerp(border, to.border, fraction),
            lerp(screenOpacity, to.screenOpacity, fraction),
            lerp(cameraFit, to.cameraFit, fraction)};
}

Geometry geometry(CameraPlacement::Layout layout, const CameraPlacement& placement,
                  const std::optional<QPointF>& pathOrigin, const std::optional<QPointF>& pointer,
                  const QRectF& canvas, const QRectF& content, const std::optional<QRectF>& avoiding,
                  double cornerFraction)
{
    using Layout = CameraPlacement::Layout;
    switch (layout) {
    case Layout::full:
        return {content, canvas, 0, 0, 0, 0};
    case Layout::split:
        return split(placement, canvas, content, cornerFraction);
    case Layout::pictureInPicture:
    case Layout::cutout:
        break;
    }
    const bool cutout = layout == Layout::cutout;
    QRectF bubble = CameraBubble::rect(placement, std::nullopt, pathOrigin ? std::nullopt : avoiding, canvas);
    if (pathOrigin)
        bubble.moveTo(*pathOrigin);
    else if (cutout && placement.cutout && placement.cutout->position == CameraPlacement::CutoutStyle::Position::custom)
        bubble = atCustomPoint(bubble, *placement.cutout, canvas);
    if (pointer)
        bubble = CameraBubble::rect(placement, bubble.width() * CameraBubble::pointerShrink(bubble, *pointer),
                                    avoiding, canvas);
    Geometry g;
    g.screen = content;
    g.camera = bubble;
    g.radius = cutout ? 0 : bubble.width() * CameraBubble::shapeFraction(placement.shape);
    g.border = !cutout && placement.border ? CameraBubble::ringWidth(placement, bubble.width()) : 0;
    g.screenOpacity = 1;
    g.cameraFit = 0;
    return g;
}

std::optional<QRectF> mapRect(const std::optional<QRectF>& rect, const std::optional<QRectF>& from,
                              const QRectF& to)
{
    if (!rect || !from || from->width() == 0 || from->height() == 0)
        return std::nullopt;
    const double sx = to.width() / from->width(), sy = to.height() / from->height();
    return QRectF(to.x() + sx * (rect->x() - from->x()), to.y() + sy * (rect->y() - from->y()), rect->width() * sx,
                  rect->height() * sy);
}

} // namespace vido::AdvancedCameraRenderer
