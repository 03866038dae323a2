#include "render/motion/LoupeShadow.h"

#include "render/raster/Compositing.h"
#include "render/raster/Masks.h"

#include <algorithm>
#include <cmath>

namespace vido::LoupeShadow {

namespace {

constexpr double stampHeight = 384;
constexpr double stampMargin = 55;
constexpr double stampStrength = 0.9;

Stamp makeStamp(double width, double radius)
{
    const QRectF reference(0, 0, width, stampHeight);
    const QRectF extent = reference.adjusted(-stampMargin, -stampMargin, stampMargin, stampMargin);
    Stamp stamp{Image(int(extent.width()), int(extent.height()), Image::Contents::Transparent), reference, extent};
    shapeShadow(stamp.image.view(), reference.translated(stampMargin, stampMargin), radius, stampStrength);
    return stamp;
}

// Image space (y upwards, `frame` the whole picture) to frame pixels (y downwards).
QRectF toPixels(const QRectF& rect, const QRectF& frame)
{
    return {rect.left() - frame.left(), frame.bottom() - rect.bottom(), rect.width(), rect.height()};
}

Rgba8 opaque(const SrgbColor& color)
{
    const auto channel = [](double v) {
        return uint8_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0) * 255));
    };
    return {channel(color.red), channel(color.green), channel(color.blue), 255};
}

Image maskOf(QSize size, const QRectF& rect, double radius)
{
    Image mask(size.width(), size.height());
    roundedRectMask(mask.view(), rect, radius);
    return mask;
}

} // namespace

const Stamps& stamps()
{
    static const Stamps table{makeStamp(384, 192), makeStamp(480, 0.19 * stampHeight)};
    return table;
}

PlacedImage lens(ConstImageView content, const QRectF& bounds, const LoupeOptions& options, double radius,
                 double opacity, const QRectF& frame)
{
    const QRectF lensPixels = toPixels(bounds, frame);
    const QRect area = lensPixels.toAlignedRect() & content.rect();
    if (area.isEmpty())
        return {};
    const QRectF local = lensPixels.translated(-area.topLeft());
    const Image outer = maskOf(area.size(), local, radius);
    Image cut(area.width(), area.height(), Image::Contents::Transparent);
    blendWithMask(content.sub(area), outer.view(), cut.view());

    const double border = std::min(frame.height() * std::max(options.border, 0.0) / 1080, 0.125 * bounds.width());
    Image result;
    if (border > 0) {
        Image colour(area.width(), area.height());
        fill(colour.view(), opaque(options.color));
        Image ring(area.width(), area.height(), Image::Contents::Transparent);
        blendWithMask(colour.view(), outer.view(), ring.view());
        const Image inner = maskOf(area.size(), local.adjusted(border, border, -border, -border),
                                   std::max(radius - border, 0.0));
        blendWithMask(cut.view(), inner.view(), ring.view());
        result = std::move(ring);
    } else {
        result = std::move(cut);
    }
    if (opacity < 1)
        scaleAlpha(result.view(), std::max(opacity, 0.0));
    return {std::move(result), area.topLeft()};
}

void apply(ImageView frame, LoupeOptions::Shape shape, const QRectF& bounds, double opacity)
{
    if (!(opacity > 0) || frame.isEmpty())
        return;
    const Stamp& stamp = stamps()[shape];
    const QRectF lensPixels = toPixels(bounds, QRectF(0, 0, frame.width, frame.height));
    const double sx = lensPixels.width() / stamp.reference.width();
    const double sy = lensPixels.height() / stamp.reference.height();
    const ScaleTranslate map{sx, sy, lensPixels.left() + sx * stamp.extent.left(),
                             lensPixels.top() + sy * stamp.extent.top()};
    const PlacedImage placed = placeImage(stamp.image.view(), map);
    compositeOver(placed, frame, frame.rect(), std::min(opacity, stampStrength) / stampStrength);
}

} // namespace vido::LoupeShadow
