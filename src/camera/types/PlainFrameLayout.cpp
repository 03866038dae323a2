#include "camera/types/PlainFrameLayout.h"

#include <algorithm>
#include <cmath>

namespace vido::PlainFrameLayout {

QRectF contentRect(const QRectF& canvas, double padding)
{
    if (!(padding > 0)) // negative or not a number
        padding = 0;
    const double inset = std::min(padding, 0.24) * std::min(canvas.width(), canvas.height());
    return canvas.adjusted(inset, inset, -inset, -inset);
}

Halves split(const QRectF& content, const QRectF& canvas)
{
    if (canvas.height() > canvas.width()) {
        const double half = content.height() / 2;
        return {{content.x(), content.y() + half, content.width(), half}, {content.x(), content.y(), content.width(), half}};
    }
    const double half = content.width() / 2;
    return {{content.x(), content.y(), half, content.height()}, {content.x() + half, content.y(), half, content.height()}};
}

std::optional<QRectF> screenArea(const QRectF& canvas, double padding, std::optional<CameraLayout> camera)
{
    if (camera == CameraLayout::full)
        return std::nullopt;
    const QRectF content = contentRect(canvas, padding);
    return camera && dividesFrame(*camera) ? split(content, canvas).screen : content;
}

std::optional<QRectF> cameraArea(const QRectF& canvas, double padding, CameraLayout camera)
{
    if (!dividesFrame(camera))
        return std::nullopt;
    return split(contentRect(canvas, padding), canvas).camera;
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

} // namespace vido::PlainFrameLayout
