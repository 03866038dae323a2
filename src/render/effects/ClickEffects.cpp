#include "render/raster/Compositing.h"
#include "render/raster/CursorBlur.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/PointerSprites.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace vido {

namespace {

struct RingTiming {
    std::span<const double> delays;
    double length;
};

constexpr double circleDelays[] = {0};
constexpr double rippleDelays[] = {0, 0.075};

SrgbColor clickColour(bool right, const PointerStyle& style)
{
    if (right && style.rightClickColor)
        return *style.rightClickColor;
    return style.clickColor.value_or(PointerStyle::defaultClickColor);
}

void drawRings(const RingTiming& timing, double size, const SrgbColor& colour, ImageView image,
               double age, QPointF point, const QRect& clip)
{
    const Sprite& ring = PointerSprites::clickRing();
    for (double delay : timing.delays) {
        const double a = (age - delay) / timing.length;
        if (!(a >= 0 && a < 1))
            continue;
        const double box = size * (26 + 30 * a);
        const double k = box / ring.extent().width();
        PlacedImage placed = placeImage(ring.image.view(), {k / ring.scale, k / ring.scale, point.x() - box / 2,
                                                            point.y() - box / 2});
        if (placed.image.isNull())
            continue;
        if (colour != PointerStyle::defaultClickColor)
            applyColorMatrix(placed.image.view(), ColorMatrix::tint(colour.red, colour.green, colour.blue));
        compositeOver(placed, image, clip, 1 - a);
    }
}

} // namespace

void FrameEffects::drawClick(bool right, const PointerStyle& style, ImageView image, double age, QPointF point,
                             const QRect& clip, double height)
{
    const FieldRange sizes = *fieldOf(&PointerStyle::clickSize).range;
    const double size = (height / 1080) * sizes.clamped(style.clickSize.value_or(style.size));
    if (!std::isfinite(size) || !std::isfinite(age))
        return;
    const SrgbColor colour = clickColour(right, style);
    switch (style.clickStyle.value_or(PointerStyle::ClickStyle::circle)) {
    case PointerStyle::ClickStyle::circle:
        drawRings({circleDelays, 0.34}, size, colour, image, age, point, clip);
        break;
    case PointerStyle::ClickStyle::ripple:
        drawRings({rippleDelays, 0.265}, size, colour, image, age, point, clip);
        break;
    case PointerStyle::ClickStyle::spotlight: {
        const double opacity = std::clamp(std::min(age / 0.1, (0.6 - age) / 0.14), 0.0, 1.0);
        const QRect area = clip & image.rect();
        spotlight(image.sub(area), point - QPointF(area.topLeft()), size * 70, opacity,
                  {colour.red, colour.green, colour.blue});
        break;
    }
    }
}

} // namespace vido
