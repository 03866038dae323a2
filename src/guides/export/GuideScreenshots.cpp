#include "guides/export/GuideScreenshots.h"

#include "guides/export/GuideExport.h"
#include "platform/media/FrameGrabber.h"
#include "render/effects/FrameEffects.h"
#include "render/raster/PostScriptFonts.h"
#include "render/raster/QImageConversion.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vido::GuideScreenshots {

namespace {

// All geometry below is in the frame's pixel space with y upwards, the
// origin at the bottom left.

const QColor accent = QColor::fromRgbF(0.68f, 0.15f, 0.95f);

// Edges rounded half away from zero, at least one pixel wide and high.
QRectF roundedRegion(const QRectF& c)
{
    const double x = std::round(c.left());
    const double y = std::round(c.top());
    const double width = std::max(std::round(c.right()) - x, 1.0);
    const double height = std::max(std::round(c.bottom()) - y, 1.0);
    return {x, y, width, height};
}

QRectF integral(const QRectF& r)
{
    const double left = std::floor(r.left());
    const double top = std::floor(r.top());
    return {left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top};
}

QRectF closeUp(const QRectF& region, const QRectF& focus)
{
    if (!region.intersects(focus))
        return region;
    const auto side = [](double whole, double part) {
        double size = whole * 0.34;
        if (size <= 2 * part)
            size = 2 * part;
        return std::min(size, whole);
    };
    const double w = side(region.width(), focus.width());
    const double h = side(region.height(), focus.height());
    const double x = std::max(region.left(), std::min(region.right() - w, focus.center().x() - w / 2));
    const double y = std::max(region.top(), std::min(region.bottom() - h, focus.center().y() - h / 2));
    return integral(QRectF(x, y, w, h)).intersected(region);
}

// Whether a point lies in the rectangle, its far edges excluded.
bool holds(const QRectF& r, const QPointF& p)
{
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

std::optional<GuideHotspot> hotspot(const QRectF& region, const std::optional<QRectF>& element,
                                    const std::optional<QPointF>& point)
{
    if (region.isEmpty())
        return std::nullopt;
    std::optional<QRectF> shown;
    if (element) {
        const QRectF l = element->intersected(region);
        if (!l.isEmpty())
            shown = l;
    }
    const std::optional<QPointF> centre = shown ? std::optional<QPointF>(shown->center()) : point;
    if (!centre || !holds(region, *centre))
        return std::nullopt;
    GuideHotspot spot{.x = (centre->x() - region.left()) / region.width(),
                      .y = (region.bottom() - centre->y()) / region.height(),
                      .width = std::nullopt,
                      .height = std::nullopt};
    if (shown) {
        spot.width = shown->width() / region.width();
        spot.height = shown->height() / region.height();
    }
    return spot;
}

void drawMarkers(QImage& picture, const QRectF& region, const std::optional<QRectF>& element,
                 const std::optional<QPointF>& point, const GuideImagePlan& plan)
{
    const double shorter = std::min(region.width(), region.height());
    const double s = std::max(shorter * 0.028, 7.0);
    if (2 * s >= shorter)
        return;
    // Frame space to the picture's own pixels, y downwards.
    const auto local = [&](const QPointF& p) { return QPointF(p.x() - region.left(), region.bottom() - p.y()); };
    const auto localRect = [&](const QRectF& r) {
        return QRectF(r.left() - region.left(), region.bottom() - r.bottom(), r.width(), r.height());
    };

    QPainterPath path;
    QPointF badge(region.left() + 1.6 * s, region.bottom() - 1.6 * s);
    const QRectF held = element ? element->intersected(region) : QRectF();
    if (plan.marker == GuideRow::Marker::element && element && !held.isEmpty()) {
        const double grow = s / 5;
        path.addRoundedRect(localRect(held.adjusted(-grow, -grow, grow, grow)), 0.25 * s, 0.25 * s);
        badge = QPointF(held.right() + s, held.bottom() + s);
    } else if (point && holds(region, *point)) {
        path.addEllipse(local(*point), s, s);
        badge = QPointF(point->x() + 1.35 * s, point->y() + 1.35 * s);
    }

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!path.isEmpty()) {
        painter.strokePath(path, QPen(QColor::fromRgbF(0, 0, 0, 0.8f), 0.33 * s));
        painter.strokePath(path, QPen(accent, 0.21 * s));
    }
    badge.setX(std::clamp(badge.x(), region.left() + s, region.right() - s));
    badge.setY(std::clamp(badge.y(), region.top() + s, region.bottom() - s));
    const QPointF centre = local(badge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(centre, s, s);

    const QFont font = fontForPostScriptName(QStringLiteral("HelveticaNeue-Bold"), int(std::lround(1.08 * s)));
    const QFontMetricsF metrics(font);
    const QString digits = QString::number(plan.number);
    const double width = metrics.horizontalAdvance(digits);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(centre.x() - width / 2, centre.y() + (metrics.ascent() - metrics.descent()) / 2), digits);
}

} // namespace

GuideScreenshot render(Image frame, const GuideImagePlan& plan, const std::optional<SourceCrop>& crop,
                       const QList<CoverRegion>& covers, bool marked, double time)
{
    const QRectF extent(0, 0, frame.width(), frame.height());
    QRectF region = roundedRegion(crop ? crop->rect(extent) : extent).intersected(extent);

    std::optional<QRectF> element;
    if (plan.element) {
        const QRectF r = SourceCrop::fromRect(*plan.element).rect(extent).intersected(region);
        if (!r.isEmpty())
            element = r;
    }
    std::optional<QPointF> point;
    if (plan.point)
        point = QPointF(extent.left() + extent.width() * plan.point->x(),
                        extent.bottom() - extent.height() * plan.point->y());

    if (plan.detail) {
        if (element)
            region = closeUp(region, *element);
        else if (point)
            region = closeUp(region, QRectF(point->x() - 2, point->y() - 2, 4, 4));
    }
    if (region.isEmpty())
        throw GuideExportError(GuideExportError::Kind::image);

    QList<MovingCover> moving;
    QList<CoverRegion> ordered = covers;
    std::stable_partition(ordered.begin(), ordered.end(), [](const CoverRegion& c) {
        return c.style == CoverRegion::Style::blur || c.style == CoverRegion::Style::pixel;
    });
    for (const CoverRegion& cover : ordered)
        moving.append(MovingCover(cover));
    if (!moving.isEmpty())
        FrameEffects::applyCovers(moving, frame.view(), time);

    const QRect rows(int(region.left()), int(frame.height() - region.bottom()), int(region.width()),
                     int(region.height()));
    QImage picture = toQImage(frame.view(rows));
    if (picture.isNull())
        throw GuideExportError(GuideExportError::Kind::image);
    if (marked)
        drawMarkers(picture, region, element, point, plan);

    GuideScreenshot shot;
    QBuffer buffer(&shot.png);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(picture))
        throw GuideExportError(GuideExportError::Kind::image);
    shot.width = picture.width();
    shot.height = picture.height();
    shot.hotspot = hotspot(region, element, point);
    return shot;
}

GuideScreenshot image(const GuideImagePlan& plan, const media::FrameGrabber& grabber, const QString& movie,
                      const std::optional<SourceCrop>& crop, const QList<CoverRegion>& covers, bool marked,
                      std::stop_token stop)
{
    return image(plan, *grabber.open(movie, {}, std::move(stop)), crop, covers, marked);
}

GuideScreenshot image(const GuideImagePlan& plan, media::FrameGrabber::Session& movie,
                      const std::optional<SourceCrop>& crop, const QList<CoverRegion>& covers, bool marked)
{
    media::FrameGrabber::TimedImage frame =
        movie.image({.seconds = plan.time, .tolerance = 0, .maximumSize = {}, .toleranceAfter = 0});
    if (frame.image.isNull())
        throw GuideExportError(GuideExportError::Kind::image);
    // Covers go by the frame shown, which may begin before the time asked for.
    return render(std::move(frame.image), plan, crop, covers, marked, frame.seconds);
}

} // namespace vido::GuideScreenshots
