#include "input/KeyboardFocus.h"

#include <algorithm>

namespace vido::KeyboardFocus {

namespace {

double scaleOf(const InputRecorderGeometry& geometry, const QRectF& capture)
{
    return std::min(geometry.canvas.height() / capture.height(), geometry.canvas.width() / capture.width());
}

} // namespace

std::optional<TypingFocus> protectedSample(const Reading& reading, const InputRecorderGeometry& geometry,
                                           const QRectF& capture, double seconds)
{
    if (!reading.isProtected || !reading.elementFrame)
        return std::nullopt;
    const QRectF part = reading.elementFrame->intersected(capture);
    if (part.isEmpty())
        return std::nullopt;
    const auto mid = geometry.canvasPoint(part.center(), capture);
    if (!mid)
        return std::nullopt;
    const double scale = scaleOf(geometry, capture);
    return TypingFocus{
        .seconds = seconds,
        .x = mid->x(),
        .y = mid->y(),
        .width = part.width() * scale / geometry.canvas.width(),
        .height = part.height() * scale / geometry.canvas.height(),
        .isProtected = true,
    };
}

std::optional<TypingFocus> caretSample(const Reading& reading, const InputRecorderGeometry& geometry,
                                       const QRectF& capture, double seconds)
{
    if (reading.isProtected || !reading.elementFrame || reading.elementFrame->width() <= 0)
        return std::nullopt;
    const QRectF& field = *reading.elementFrame;
    const QPointF interest = reading.caret && reading.caret->height() > 0 ? reading.caret->center() : field.center();
    const auto point = geometry.canvasPoint(interest, capture);
    if (!point)
        return std::nullopt;
    return TypingFocus{
        .seconds = seconds,
        .x = point->x(),
        .y = point->y(),
        .width = std::min(field.width() * scaleOf(geometry, capture) / geometry.canvas.width(), 1.0),
        .height = std::nullopt,
        .isProtected = std::nullopt,
    };
}

} // namespace vido::KeyboardFocus
