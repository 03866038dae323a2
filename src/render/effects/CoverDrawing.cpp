#include "render/effects/CoverDrawing.h"

#include "render/effects/CoverFilterCache.h"
#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/Pixellate.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

// Red 0.045, green 0.055, blue 0.075, opaque.
constexpr Rgba8 solidCover{11, 14, 19, 255};

void fillSolid(ImageView area, double opacity)
{
    if (opacity >= 1) {
        fill(area, solidCover);
        return;
    }
    Image patch(area.width, area.height);
    fill(patch.view(), solidCover);
    compositeOver(patch.view(), area, opacity);
}

// The cover's rectangle in pixels (y downwards), grown by 2, out to whole
// pixels and inside the image.
QRect pixelRect(const QRectF& normalised, QSize size)
{
    const QRectF r(normalised.x() * size.width(), normalised.y() * size.height(),
                   normalised.width() * size.width(), normalised.height() * size.height());
    const QRectF grown = r.adjusted(-2, -2, 2, 2);
    if (!std::isfinite(grown.left()) || !std::isfinite(grown.top()) || !std::isfinite(grown.right())
        || !std::isfinite(grown.bottom()))
        return {};
    const QRectF clipped = grown & QRectF(0, 0, size.width(), size.height());
    if (clipped.isEmpty())
        return {};
    const int left = int(std::floor(clipped.left()));
    const int top = int(std::floor(clipped.top()));
    const int right = int(std::ceil(clipped.right()));
    const int bottom = int(std::ceil(clipped.bottom()));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void filterPatch(ImageView area, CoverRegion::Style style, double opacity)
{
    const double shorter = std::min(area.width, area.height);
    const auto filter = [&](ConstImageView source, ImageView destination) {
        CoverFilterCache::filter(style, source, destination, [&](ConstImageView from, ImageView to) {
            if (style == CoverRegion::Style::blur)
                gaussianBlur(from, to, std::max(0.8 * shorter, 16.0));
            else
                pixellate(from, to, std::max(0.5 * shorter, 10.0), QPointF(area.width / 2.0, area.height / 2.0));
        });
    };
    if (opacity >= 1) {
        filter(area, area);
        return;
    }
    Image patch(area.width, area.height);
    filter(area, patch.view());
    compositeOver(patch.view(), area, opacity);
}

} // namespace

QRect coveredArea(const QList<MovingCover>& covers, QSize frame, double source)
{
    QRect area;
    for (const MovingCover& cover : covers) {
        if (!(cover.opacity(source) > 0))
            continue;
        const MovingCover::Shape shape = cover.rect(source);
        if (shape.uncertain)
            return QRect(QPoint(), frame);
        area |= pixelRect(shape.rect, frame);
    }
    return area;
}

void drawCovers(const QList<MovingCover>& covers, ImageView window, QPoint origin, QSize frame, double source)
{
    double wholeFrame = 0;
    for (const MovingCover& cover : covers) {
        const double opacity = cover.opacity(source);
        if (!(opacity > 0))
            continue;
        const MovingCover::Shape shape = cover.rect(source);
        if (shape.uncertain) {
            wholeFrame = std::max(wholeFrame, opacity);
            continue;
        }
        const QRect area = pixelRect(shape.rect, frame).translated(-origin) & window.rect();
        if (area.isEmpty())
            continue;
        const CoverRegion::Style style = cover.region().style.value_or(CoverRegion::Style::solid);
        if (style == CoverRegion::Style::solid)
            fillSolid(window.sub(area), opacity);
        else
            filterPatch(window.sub(area), style, opacity);
    }
    if (wholeFrame > 0)
        fillSolid(window, wholeFrame);
}

void FrameEffects::applyCovers(const QList<MovingCover>& covers, ImageView image, double source)
{
    drawCovers(covers, image, {}, QSize(image.width, image.height), source);
}

} // namespace vido
