#include "input/InputRecorderGeometry.h"

#include <algorithm>

namespace vido {

namespace {

// The minimum edges are inside, the maximum edges outside.
bool contains(const QRectF& rect, QPointF point)
{
    return !rect.isEmpty() && point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
        && point.y() < rect.bottom();
}

} // namespace

std::optional<InputRecorderGeometry> InputRecorderGeometry::make(const Filter& filter,
                                                                 const std::optional<QRectF>& region, int width,
                                                                 int height)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const QSizeF canvas(width, height);
    switch (filter.style) {
    case Filter::Style::window:
        if (!filter.window || filter.window->frame.isEmpty())
            return std::nullopt;
        return InputRecorderGeometry{ filter.window->number, filter.window->ownerPID, filter.window->frame, canvas };
    case Filter::Style::display: {
        if (!filter.displayBounds)
            return std::nullopt;
        const QRectF& display = *filter.displayBounds;
        const QRectF bounds = region ? region->translated(display.topLeft()) : display;
        return InputRecorderGeometry{ std::nullopt, std::nullopt, bounds, canvas };
    }
    case Filter::Style::other: break;
    }
    return std::nullopt;
}

std::optional<QPointF> InputRecorderGeometry::canvasPoint(QPointF point, const QRectF& bounds) const
{
    if (!contains(bounds, point))
        return std::nullopt;
    const double scale = std::min(canvas.height() / bounds.height(), canvas.width() / bounds.width());
    const double x = ((point.x() - bounds.left()) * scale + (canvas.width() - bounds.width() * scale) * 0.5)
        / canvas.width();
    const double y = ((canvas.height() - bounds.height() * scale) * 0.5 + (point.y() - bounds.top()) * scale)
        / canvas.height();
    return QPointF(x, y);
}

bool InputRecorderGeometry::keyTargetInScope(const std::optional<InputRecorderForegroundWindow>& foreground,
                                             const QRectF& bounds, QPointF location) const
{
    if (!window)
        return contains(bounds, foreground ? foreground->bounds.center() : location);
    if (foreground)
        return foreground->id == *window;
    return contains(bounds, location);
}

} // namespace vido
