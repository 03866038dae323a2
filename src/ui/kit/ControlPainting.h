#pragma once

#include <QColor>
#include <QRectF>
#include <QRegion>

class QPainter;

namespace vido {

// A rounded rectangle filled with `fill` (none when invalid) and outlined by a
// 1-pixel stroke inside its border. The outline is only paint: it takes no clicks.
void paintRoundedCard(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& outline);
// Fills the part of a rounded rectangle inside `region` (a paint event's):
// plain rectangles for the straight parts, antialiased quarter discs for the
// corners the region touches. Where a widget repaints strips of a large card,
// this fills the strips alone; a fill through a clip of several rectangles
// blends the whole card. Seamless for whole-pixel rectangles and radii.
void fillRoundedRect(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QRegion& region);
// Clears what lies outside a rounded rectangle in its four corners, so a
// picture drawn once with rounded corners needs no clip path when shown.
void clearRoundedCorners(QPainter& painter, const QRectF& rect, double radius);

} // namespace vido
