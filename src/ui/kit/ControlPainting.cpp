#include "ui/kit/ControlPainting.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vido {

void paintRoundedCard(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& outline)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, radius, radius);
    }
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.restore();
}

void fillRoundedRect(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QRegion& region)
{
    const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height() / 2}));
    const double d = 2 * r;
    const QRectF bands[] = {rect.adjusted(r, 0, -r, 0), QRectF(rect.left(), rect.top() + r, r, rect.height() - d),
                            QRectF(rect.right() - r, rect.top() + r, r, rect.height() - d)};
    for (const QRectF& band : bands) {
        for (const QRect& part : region) {
            const QRectF piece = band.intersected(QRectF(part));
            if (!piece.isEmpty())
                painter.fillRect(piece, fill);
        }
    }
    if (!(r > 0))
        return;
    const std::pair<QPointF, double> corners[] = {{{rect.left(), rect.top()}, 90},
                                                  {{rect.right() - d, rect.top()}, 0},
                                                  {{rect.right() - d, rect.bottom() - d}, 270},
                                                  {{rect.left(), rect.bottom() - d}, 180}};
    QPainterPath discs;
    for (const auto& [at, start] : corners) {
        const QRectF circle(at, QSizeF(d, d));
        if (!region.intersects(circle.toAlignedRect()))
            continue;
        discs.moveTo(circle.center());
        discs.arcTo(circle, start, 90);
        discs.closeSubpath();
    }
    if (discs.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(discs, fill);
    painter.restore();
}

void clearRoundedCorners(QPainter& painter, const QRectF& rect, double radius)
{
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (!(r > 0))
        return;
    const double d = 2 * r;
    // Each corner: the square beside the corner point less the quarter circle
    // a rounded rectangle draws there.
    QPainterPath corners;
    corners.moveTo(rect.topLeft());
    corners.lineTo(rect.left() + r, rect.top());
    corners.arcTo(QRectF(rect.left(), rect.top(), d, d), 90, 90);
    corners.closeSubpath();
    corners.moveTo(rect.topRight());
    corners.lineTo(rect.right(), rect.top() + r);
    corners.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 0, 90);
    corners.closeSubpath();
    corners.moveTo(rect.bottomRight());
    corners.lineTo(rect.right() - r, rect.bottom());
    corners.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 270, 90);
    corners.closeSubpath();
    corners.moveTo(rect.bottomLeft());
    corners.lineTo(rect.left(), rect.bottom() - r);
    corners.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 180, 90);
    corners.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(corners, Qt::black);
    painter.restore();
}

} // namespace vido
