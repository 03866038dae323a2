#include "camera/types/FrameAreas.h"

#include "camera/types/CameraPlacement.h"

#include <algorithm>
#include <cmath>

namespace vido::FrameAreas {

QRectF contentRect(const QRectF& canvas, double padding)
{
    if (!(padding > 0)) // negative or not a number
        padding = 0;
    const double inset = std::min(padding, 0.24) * std::min(canvas.width(), canvas.height());
    return canvas.adjusted(inset, inset, -inset, -inset);
}

SplitSides splitSides(const CameraPlacement& camera)
{
    return {camera.splitCameraOnLeft.value_or(false), camera.splitCameraOnTop.value_or(false)};
}

Halves split(const QRectF& content, const QRectF& canvas, SplitSides sides)
{
    if (canvas.height() > canvas.width()) {
        // y-up: the half at the larger y is the upper one.
        const double half = content.height() / 2;
        const QRectF upper(content.x(), content.y() + half, content.width(), half);
        const QRectF lower(content.x(), content.y(), content.width(), half);
        return sides.cameraOnTop ? Halves{lower, upper} : Halves{upper, lower};
    }
    const double half = content.width() / 2;
    const QRectF left(content.x(), content.y(), half, content.height());
    const QRectF right(content.x() + half, content.y(), half, content.height());
    return sides.cameraOnLeft ? Halves{right, left} : Halves{left, right};
}

std::optional<QRectF> screenArea(const QRectF& canvas, double padding, std::optional<CameraLayout> camera,
                                 SplitSides sides)
{
    if (camera == CameraLayout::full)
        return std::nullopt;
    const QRectF content = contentRect(canvas, padding);
    return camera && dividesFrame(*camera) ? split(content, canvas, sides).screen : content;
}

std::optional<QRectF> cameraArea(const QRectF& canvas, double padding, CameraLayout camera, SplitSides sides)
{
    if (!dividesFrame(camera))
        return std::nullopt;
    return split(contentRect(canvas, padding), canvas, sides).camera;
}

bool dividesFrame(CameraLayout camera) { return camera == CameraLayout::split; }

QRectF loupeOnCanvas(const QRectF& loupe, const QRectF& fitted, const QRectF& crop, double scale)
{
    return {fitted.x() + scale * (loupe.x() - crop.x()), fitted.y() + scale * (loupe.y() - crop.y()),
            scale * loupe.width(), scale * loupe.height()};
}

QPointF pointerOnCanvas(const QPointF& pointer, const QRectF& rendered, const QRectF& fitted)
{
    return {fitted.x() + (pointer.x() - rendered.x()) * fitted.width() / rendered.width(),
            fitted.y() + (pointer.y() - rendered.y()) * fitted.height() / rendered.height()};
}

QRectF aspectFit(const QSizeF& size, const QRectF& box)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {box.center(), QSizeF(0, 0)};
    const double scale = std::min(box.width() / size.width(), box.height() / size.height());
    const QSizeF fitted(size.width() * scale, size.height() * scale);
    return {box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

} // namespace vido::FrameAreas
