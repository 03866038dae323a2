#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

namespace vido {

// Editing a rectangle with the pointer, in a plane whose y grows downwards:
// its eight handles, snapping to guides, and resizing by a corner or an edge,
// optionally held to a width-to-height ratio and kept inside bounds.
namespace CaptureRegionGeometry {

// Index order: top left, top centre, top right, right centre, bottom right,
// bottom centre, bottom left, left centre. Opposite of i: (i + 4) mod 8.
std::array<QPointF, 8> handles(const QRectF& rect);

// The value clamped into 0…limit, moved onto the nearest guide within 9
// (guides outside 0…limit are ignored; among equally near ones the first).
double snapValue(const QList<double>& guides, double value, double limit);

// A ratio counts only when it is finite and positive; any other is free.
std::optional<double> usableRatio(std::optional<double> ratio);

// The rectangle from the fixed corner towards the pointer; with a ratio it
// takes the larger extent and shrinks until it fits the room on that side.
QRectF resizeCorner(QPointF anchor, QPointF pointer, std::optional<double> ratio, const QRectF& bounds);

// An edge handle (1, 3, 5 or 7) dragged from `start`: the opposite edge stays;
// with a ratio the rectangle stays centred across the drag direction.
QRectF resizeEdge(int handle, const QRectF& start, QPointF pointer, std::optional<double> ratio, const QRectF& bounds);

} // namespace CaptureRegionGeometry

} // namespace vido
