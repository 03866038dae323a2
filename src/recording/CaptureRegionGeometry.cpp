#include "recording/CaptureRegionGeometry.h"

#include <algorithm>
#include <cmath>

namespace vido::CaptureRegionGeometry {

std::array<QPointF, 8> handles(const QRectF& r)
{
    const double midX = r.center().x();
    const double midY = r.center().y();
    return {QPointF(r.left(), r.top()),    QPointF(midX, r.top()),     QPointF(r.right(), r.top()),
            QPointF(r.right(), midY),      QPointF(r.right(), r.bottom()), QPointF(midX, r.bottom()),
            QPointF(r.left(), r.bottom()), QPointF(r.left(), midY)};
}

double snapValue(const QList<double>& guides, double value, double limit)
{
    const double clamped = std::min(std::max(value, 0.0), limit);
    std::optional<double> nearest;
    for (double guide : guides) {
        if (!(guide >= 0 && guide <= limit))
            continue;
        if (!nearest || std::abs(guide - clamped) < std::abs(*nearest - clamped))
            nearest = guide;
    }
    return nearest && std::abs(*nearest - clamped) <= 9 ? *nearest : clamped;
}

std::optional<double> usableRatio(std::optional<double> ratio)
{
    // A zero-sized region's proportions (0 or ∞) would end in a 0/0 region.
    if (ratio && std::isfinite(*ratio) && *ratio > 0)
        return ratio;
    return std::nullopt;
}

QRectF resizeCorner(QPointF a, QPointF p, std::optional<double> ratio, const QRectF& bounds)
{
    const double dx = p.x() - a.x();
    const double dy = p.y() - a.y();
    double w = std::abs(dx);
    double h = std::abs(dy);
    if (const auto r = usableRatio(ratio)) {
        const double roomX = dx < 0 ? a.x() - bounds.left() : bounds.right() - a.x();
        const double roomY = dy < 0 ? a.y() - bounds.top() : bounds.bottom() - a.y();
        w = std::max(w, h * *r);
        w = std::min(w, roomX);
        w = std::min(w, roomY * *r);
        w = std::max(w, 0.0);
        h = w / *r;
    }
    return QRectF(dx < 0 ? a.x() - w : a.x(), dy < 0 ? a.y() - h : a.y(), w, h);
}

QRectF resizeEdge(int handle, const QRectF& start, QPointF p, std::optional<double> ratio, const QRectF& bounds)
{
    const auto r = usableRatio(ratio);
    const QPointF mid = start.center();
    if (handle == 1 || handle == 5) {
        const double fixed = handle == 1 ? start.bottom() : start.top();
        double h = std::abs(p.y() - fixed);
        double w = start.width();
        if (r) {
            const double widest = 2 * std::min(bounds.right() - mid.x(), mid.x() - bounds.left());
            h = std::max(std::min(h, widest / *r), 0.0);
            w = h * *r;
        }
        return QRectF(r ? mid.x() - w / 2 : start.left(), p.y() < fixed ? fixed - h : fixed, w, h);
    }
    const double fixed = handle == 3 ? start.left() : start.right();
    double w = std::abs(p.x() - fixed);
    double h = start.height();
    if (r) {
        const double highest = 2 * std::min(bounds.bottom() - mid.y(), mid.y() - bounds.top());
        w = std::max(std::min(w, highest * *r), 0.0);
        h = w / *r;
    }
    return QRectF(p.x() < fixed ? fixed - w : fixed, r ? mid.y() - h / 2 : start.top(), w, h);
}

} // namespace vido::CaptureRegionGeometry
