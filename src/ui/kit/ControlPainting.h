#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace vido {

// A rounded rectangle filled with `fill` (none when invalid) and outlined by a
// 1-pixel stroke inside its border. The outline is only paint: it takes no clicks.
void paintRoundedCard(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& outline);

} // namespace vido
