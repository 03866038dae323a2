#include "camera/render/VideoCanvas.h"

#include "base/ParallelRows.h"
#include "camera/render/LayerCache.h"
#include "camera/types/FrameAreas.h"
#include "render/raster/Compositing.h"
#include "render/raster/Masks.h"
#include "render/raster/PixelMath.h"
#include "render/raster/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vido::VideoCanvas {

namespace {

Rgba8 rgb(int r, int g, int b) { return {uint8_t(r), uint8_t(g), uint8_t(b), 255}; }

double shorterSide(const QRectF& rect) { return std::min(rect.width(), rect.height()); }

// Negative and not-a-number fractions count as 0.
double clampFraction(double value, double limit) { return value > 0 ? std::min(value, limit) : 0; }

uint8_t mix(uint8_t a, uint8_t b, double t) { return uint8_t(std::lround(a + (b - a) * t)); }

// Pixel centre (x, y) in y-up coordinates of a canvas `height` high.
QPointF upright(int x, int y, int height) { return {x + 0.5, height - (y + 0.5)}; }

// From the bottom-left corner in `from` to the top-right corner in `to`.
void fillLinear(ImageView canvas, Rgba8 from, Rgba8 to)
{
    const double w = canvas.width, h = canvas.height;
    const double length = w * w + h * h;
    parallelRows(canvas.height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                const QPointF p = upright(x, y, canvas.height);
                const double t = std::clamp((p.x() * w + p.y() * h) / length, 0.0, 1.0);
                canvas.pixel(x, y) = {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), 255};
            }
    });
}

// A glow fading from `colour` at `centre` (y-up) to nothing at `radius`, over the canvas.
void addGlow(ImageView canvas, QPointF centre, double radius, Rgba8 colour)
{
    parallelRows(canvas.height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                const QPointF p = upright(x, y, canvas.height);
                // The glow's alpha is 1 − t: what lies beneath keeps t of itself.
                const double t = std::min(std::hypot(p.x() - centre.x(), p.y() - centre.y()) / radius, 1.0);
                Rgba8& d = canvas.pixel(x, y);
                d = {uint8_t(std::lround(colour.r * (1 - t) + d.r * t)),
                     uint8_t(std::lround(colour.g * (1 - t) + d.g * t)),
                     uint8_t(std::lround(colour.b * (1 - t) + d.b * t)), d.a};
            }
    });
}

// The pixels of an area of `size` that the rounded `shape` covers wholly: a
// pixel or more inside its straight sides, between the corner arcs (the
// radius clamped as the mask clamps it). Empty when the arcs leave no band.
QRect wholeInside(const QRectF& shape, double radius, QSize size)
{
    const double r = std::isfinite(radius) ? std::clamp(radius, 0.0, shorterSide(shape) / 2) : 0.0;
    const QRectF within = shape.adjusted(1, r + 1, -1, -(r + 1));
    return QRect(QPoint(int(std::ceil(within.left())), int(std::ceil(within.top()))),
                 QPoint(int(std::floor(within.right())) - 1, int(std::floor(within.bottom())) - 1))
           & QRect(QPoint(0, 0), size);
}

// roundedRectMask, worked out only along the outline: what the shape
// covers wholly is filled white.
void roundedMask(ImageView mask, const QRectF& shape, double radius)
{
    const QSize size(mask.width, mask.height);
    const QRect inside = wholeInside(shape, radius, size);
    if (inside.isEmpty()) {
        roundedRectMask(mask, shape, radius);
        return;
    }
    fill(mask.sub(inside), {255, 255, 255, 255});
    for (const QRect& part : around(inside, size))
        if (!part.isEmpty())
            roundedRectMask(mask.sub(part), shape.translated(-part.topLeft()), radius);
}

// Multiplies the corners of `placed` by the rounded shape `shape` (pixels of
// `placed`); only the corner squares are touched, the rest lies inside. The
// squares are split at the centre, so none is cut twice.
void cutCorners(ImageView placed, const QRectF& shape, double radius)
{
    const double r = std::min(radius, shorterSide(shape) / 2);
    if (!(r > 0))
        return;
    const int midX = int(std::lround(shape.center().x())), midY = int(std::lround(shape.center().y()));
    const int left = std::min(int(std::ceil(shape.left() + r)), midX);
    const int right = std::max(int(std::floor(shape.right() - r)), midX);
    const int top = std::min(int(std::ceil(shape.top() + r)), midY);
    const int bottom = std::max(int(std::floor(shape.bottom() - r)), midY);
    const std::array<QRect, 4> corners{QRect(QPoint(0, 0), QPoint(left - 1, top - 1)),
                                       QRect(QPoint(right, 0), QPoint(placed.width - 1, top - 1)),
                                       QRect(QPoint(0, bottom), QPoint(left - 1, placed.height - 1)),
                                       QRect(QPoint(right, bottom), QPoint(placed.width - 1, placed.height - 1))};
    for (const QRect& corner : corners) {
        const QRect area = corner & placed.rect();
        if (area.isEmpty())
            continue;
        const QRectF local = shape.translated(-area.topLeft());
        const auto mask = LayerCache::layer(
            "corner " + LayerCache::numbers({double(area.width()), double(area.height()), local.x(), local.y(),
                                             local.width(), local.height(), r}),
            [&] {
                Layer made{Image(area.width(), area.height()), QPoint(0, 0)};
                roundedRectMask(made.image.view(), local, r);
                return made;
            });
        Image cut(area.width(), area.height(), Image::Contents::Transparent);
        blendWithMask(placed.sub(area), mask->image.view(), cut.view());
        copyPixels(cut.view(), placed.sub(area));
    }
}

} // namespace

QRectF screenRect(std::optional<VideoFraming::Device> device, const QRectF& rect)
{
    if (!device || *device == VideoFraming::Device::none)
        return rect;
    const double inset = bezelFraction(*device) * shorterSide(rect);
    return rect.adjusted(inset, inset, -inset, -inset);
}

Image virtualBackdrop(const VirtualCameraBackdrop& backdrop, const Image* custom, QSize size)
{
    using Style = VirtualCameraBackdrop::Style;
    using Backdrop = VideoFraming::Backdrop;
    std::optional<uint32_t> colour = solidColor(backdrop.style);
    if (backdrop.style == Style::custom)
        colour = backdrop.color;
    if (colour) {
        Image solid(size.width(), size.height());
        fill(solid.view(), rgb((*colour >> 16) & 0xff, (*colour >> 8) & 0xff, *colour & 0xff));
        return solid;
    }
    switch (backdrop.style) {
    case Style::teal:
        return VideoCanvas::backdrop(Backdrop::teal, nullptr, size);
    case Style::sunset:
        return VideoCanvas::backdrop(Backdrop::sunset, nullptr, size);
    case Style::image:
        if (custom && !custom->isNull())
            return VideoCanvas::backdrop(Backdrop::image, custom, size);
        break;
    default:
        break;
    }
    return VideoCanvas::backdrop(Backdrop::violet, nullptr, size);
}

QRectF toPixels(const QRectF& rect, int canvasHeight)
{
    return {rect.x(), canvasHeight - rect.y() - rect.height(), rect.width(), rect.height()};
}

std::array<QRect, 4> around(const QRect& inside, QSize size)
{
    return {QRect(0, 0, size.width(), inside.top()),
            QRect(0, inside.bottom() + 1, size.width(), size.height() - inside.bottom() - 1),
            QRect(0, inside.top(), inside.left(), inside.height()),
            QRect(inside.right() + 1, inside.top(), size.width() - inside.right() - 1, inside.height())};
}

Image backdrop(VideoFraming::Backdrop backdrop, const Image* custom, QSize size)
{
    using Backdrop = VideoFraming::Backdrop;
    Image canvas(size.width(), size.height());
    fill(canvas.view(), rgb(0, 0, 0));
    switch (backdrop) {
    case Backdrop::black:
        break;
    case Backdrop::slate:
        fill(canvas.view(), rgb(41, 51, 67));
        break;
    case Backdrop::violet:
        fillLinear(canvas.view(), rgb(39, 27, 104), rgb(142, 102, 230));
        break;
    case Backdrop::teal:
        fillLinear(canvas.view(), rgb(17, 43, 66), rgb(24, 139, 125));
        break;
    case Backdrop::sunset:
        fillLinear(canvas.view(), rgb(81, 32, 87), rgb(246, 135, 88));
        break;
    case Backdrop::nebula: {
        fill(canvas.view(), rgb(20, 22, 40));
        const double radius = 0.72 * std::max(size.width(), size.height());
        addGlow(canvas.view(), QPointF(0, size.height()), radius, rgb(46, 63, 126));
        addGlow(canvas.view(), QPointF(size.width(), 0), radius, rgb(138, 59, 94));
        break;
    }
    case Backdrop::image:
        if (custom && !custom->isNull())
            aspectFill(canvas.view(), custom->view(), QRectF(0, 0, size.width(), size.height()));
        break;
    }
    return canvas;
}

void aspectFill(ImageView canvas, ConstImageView image, const QRectF& rect, bool mirrored, bool opaque)
{
    if (image.isEmpty() || rect.isEmpty())
        return;
    const double s = std::max(rect.width() / image.width, rect.height() / image.height);
    const QRectF pixels = toPixels(rect, canvas.height);
    const QRect area = pixels.toAlignedRect() & canvas.rect();
    if (area.isEmpty())
        return;
    // Centred on the rectangle; what reaches past it is cut off.
    const double x = pixels.center().x() - image.width * s / 2, y = pixels.center().y() - image.height * s / 2;
    const ScaleTranslate map = mirrored ? ScaleTranslate{-s, s, x + image.width * s - area.x(), y - area.y()}
                                        : ScaleTranslate{s, s, x - area.x(), y - area.y()};
    // Clamped at its edges, the picture covers the whole area: opaque, it replaces what lies there.
    if (opaque) {
        resample(image, canvas.sub(area), map, EdgeMode::Clamp);
        return;
    }
    Image placed(area.width(), area.height()); // every pixel resampled
    resample(image, placed.view(), map, EdgeMode::Clamp);
    compositeOver(placed.view(), canvas.sub(area));
}

double shadowReach(const QRectF& rect)
{
    // Three sigmas beyond the shape moved down by half a sigma hold all of the blur that shows.
    const double blur = std::max(0.035 * shorterSide(rect), 2.0);
    return blur / 2 + 3 * blur + 1;
}

namespace {

QRect regionAround(QSize canvas, const QRectF& rect, double reach)
{
    return toPixels(rect, canvas.height()).adjusted(-reach, -reach, reach, reach).toAlignedRect()
           & QRect(QPoint(0, 0), canvas);
}

// What moves y-up canvas rectangles into `region` of a canvas `height` high.
QPointF shiftInto(const QRect& region, int height)
{
    return QPointF(-region.x(), -(height - region.y() - region.height()));
}

} // namespace

Layer layerAround(QSize canvas, const QRectF& rect, double reach,
                  const std::function<void(ImageView layer, QPointF shift)>& draw)
{
    const QRect region = regionAround(canvas, rect, reach);
    Layer made{Image(std::max(region.width(), 0), std::max(region.height(), 0), Image::Contents::Transparent),
               region.topLeft()};
    if (!region.isEmpty())
        draw(made.image.view(), shiftInto(region, canvas.height()));
    return made;
}

void drawAround(ImageView canvas, const QRectF& rect, double reach,
                const std::function<void(ImageView view, QPointF shift)>& draw)
{
    const QRect region = regionAround(QSize(canvas.width, canvas.height), rect, reach);
    if (!region.isEmpty())
        draw(canvas.sub(region), shiftInto(region, canvas.height));
}

QRect coveredPixels(const QRectF& rect, double radius, int height)
{
    const QRectF pixels = toPixels(rect, height);
    // Cut to the rectangle's own pixels: wholeInside cuts to an area's.
    const QRect area = pixels.toAlignedRect();
    return wholeInside(pixels.translated(-area.topLeft()), radius, area.size()).translated(area.topLeft());
}

void enlargeShadow(const Image& small, ImageView layer, int reduction, const QRect& covered)
{
    if (small.width() < 1 || small.height() < 1 || layer.isEmpty())
        return;
    const double k = reduction;
    // Linear interpolation of the alpha, in 8-bit fractions.
    struct Tap {
        int first, second, weight; // weight of the second, 0…256
    };
    const auto taps = [&](int count, int limit) {
        std::vector<Tap> out(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double at = std::clamp((i + 0.5) / k - 0.5, 0.0, limit - 1.0);
            const int first = int(at);
            out[std::size_t(i)] = {first, std::min(first + 1, limit - 1), int(std::lround((at - first) * 256))};
        }
        return out;
    };
    const std::vector<Tap> columns = taps(layer.width, small.width());
    const std::vector<Tap> rows = taps(layer.height, small.height());
    const QRect skipped = covered & layer.rect();
    parallelRows(layer.height, [&](int begin, int end) {
        // The two small rows mixed once per row, then the columns: the same
        // sums as mixing four pixels for each, at a fraction of the work.
        std::vector<int> mixed(std::size_t(small.width()));
        for (int y = begin; y < end; ++y) {
            const Tap& row = rows[std::size_t(y)];
            const Rgba8* upper = &small.pixel(0, row.first);
            const Rgba8* lower = &small.pixel(0, row.second);
            for (int i = 0; i < small.width(); ++i)
                mixed[std::size_t(i)] = upper[i].a * (256 - row.weight) + lower[i].a * row.weight;
            uint32_t* out = reinterpret_cast<uint32_t*>(layer.row(y));
            const auto span = [&](int from, int to) {
                for (int x = from; x < to; ++x) {
                    const Tap& c = columns[std::size_t(x)];
                    const uint32_t a = uint32_t(mixed[std::size_t(c.first)] * (256 - c.weight)
                                                + mixed[std::size_t(c.second)] * c.weight + 32768)
                                       >> 16;
                    // Black at alpha a over the pixel; far from the shape nothing shows.
                    if (a != 0)
                        out[x] = a << 24 | scalePixel(out[x], 255 - a);
                }
            };
            if (y >= skipped.top() && y <= skipped.bottom()) {
                span(0, skipped.left());
                span(skipped.right() + 1, layer.width);
            } else {
                span(0, layer.width);
            }
        }
    });
}

void shadowInto(ImageView layer, const QRectF& rect, double radius, double amount, const QRect& covered)
{
    const QRectF pixels = toPixels(rect, layer.height);
    // The blur is wide and smooth: drawn at a reduction that still leaves it
    // three pixels of sigma, then enlarged, it differs by a few levels at most.
    const int reduction = int(std::max(0.035 * shorterSide(rect), 2.0) / 3);
    if (reduction < 2 || !(amount > 0) || layer.isEmpty()) {
        shapeShadow(layer, pixels, radius, amount);
        return;
    }
    const double k = reduction;
    Image small((layer.width + reduction - 1) / reduction, (layer.height + reduction - 1) / reduction,
                Image::Contents::Transparent);
    shapeShadow(small.view(), QRectF(pixels.x() / k, pixels.y() / k, pixels.width() / k, pixels.height() / k),
                radius / k, amount);
    enlargeShadow(small, layer, reduction, covered);
}

void dropShadow(ImageView canvas, const QRectF& rect, double radius, double amount)
{
    if (!(amount > 0) || rect.isEmpty())
        return;
    const QSize size(canvas.width, canvas.height);
    const auto layer = LayerCache::layer(
        "shadow " + LayerCache::numbers({double(canvas.width), double(canvas.height), rect.x(), rect.y(),
                                         rect.width(), rect.height(), radius, amount}),
        [&] {
            return layerAround(size, rect, shadowReach(rect), [&](ImageView view, QPointF shift) {
                shadowInto(view, rect.translated(shift), radius, amount);
            });
        });
    LayerCache::draw(canvas, *layer);
}

void drawRounded(ImageView canvas, ConstImageView image, const QRectF& rect, double radius, bool mirrored,
                 Outline outline)
{
    if (image.isEmpty() || rect.isEmpty())
        return;
    const QRectF pixels = toPixels(rect, canvas.height);
    const QRect area = pixels.toAlignedRect() & canvas.rect();
    if (area.isEmpty())
        return;
    const QRect whole = pixels.toRect();
    if (!mirrored && QRectF(whole) == pixels && whole.size() == QSize(image.width, image.height)) {
        // The usual screen: already rendered at its placed size.
        if (!(radius > 0)) {
            compositeOver(image.sub(area.translated(-whole.topLeft())), canvas.sub(area));
            return;
        }
        Image placed(area.width(), area.height());
        copyPixels(image.sub(area.translated(-whole.topLeft())), placed.view());
        cutCorners(placed.view(), pixels.translated(-area.topLeft()), radius);
        compositeOver(placed.view(), canvas.sub(area));
        return;
    }
    const QRectF local = pixels.translated(-area.topLeft());
    const double r = std::min(radius, shorterSide(local) / 2);
    // A rounded shape takes its edge from the mask, so the samples run on
    // past it; without one, a fractional edge is soft and a whole one solid.
    const bool shaped = r > 0;
    const EdgeMode edges = shaped || QRectF(whole) == pixels ? EdgeMode::Clamp : EdgeMode::Transparent;
    const double sx = local.width() / image.width, sy = local.height() / image.height;
    const ScaleTranslate map = mirrored ? ScaleTranslate{-sx, sy, local.right(), local.y()}
                                        : ScaleTranslate{sx, sy, local.x(), local.y()};
    const Resampling resampling(QSize(image.width, image.height), area.size(), map, edges);
    // A changing shape with straight sides is copied between them and masked
    // along its outline only; a round or a kept one goes through a whole mask.
    const QRect inside = shaped && outline == Outline::changing ? wholeInside(local, r, area.size()) : QRect();
    const auto mask = shaped && inside.isEmpty()
                          ? LayerCache::layer("shape " + LayerCache::numbers({double(area.width()),
                                                                              double(area.height()), local.x(),
                                                                              local.y(), local.width(),
                                                                              local.height(), r}),
                                              [&] {
                                                  Layer made{Image(area.width(), area.height()), QPoint(0, 0)};
                                                  roundedMask(made.image.view(), local, r);
                                                  return made;
                                              })
                          : nullptr;
    // Sampled and blended band by band, while the band is still in the cache.
    parallelRows(area.height(), [&](int begin, int end) {
        Image band(area.width(), end - begin);
        resampling.rows(image, begin, band.view());
        const QRect rows(0, begin, area.width(), end - begin); // of the area
        const auto on = [&](const QRect& part) { return canvas.sub(part.translated(area.topLeft())); };
        const auto of = [&](const QRect& part) { return band.view(part.translated(0, -begin)); };
        if (mask) {
            blendWithMask(band.view(), mask->image.view(rows), on(rows));
        } else if (!shaped) {
            compositeOver(band.view(), on(rows));
        } else {
            const QRect middle = inside & rows;
            std::array<QRect, 4> edges{rows, QRect(), QRect(), QRect()};
            if (!middle.isEmpty()) {
                copyPixels(of(middle), on(middle));
                edges = around(middle.translated(0, -begin), rows.size());
                for (QRect& part : edges)
                    part.translate(0, begin);
            }
            for (const QRect& part : edges) {
                if (part.isEmpty())
                    continue;
                Image partMask(part.width(), part.height());
                roundedRectMask(partMask.view(), local.translated(-part.topLeft()), r);
                blendWithMask(of(part), partMask.view(), on(part));
            }
        }
    });
}

void fillRounded(ImageView canvas, const QRectF& rect, double radius, Rgba8 colour, const QRect& covered)
{
    const QRectF pixels = toPixels(rect, canvas.height);
    const QRect area = pixels.toAlignedRect() & canvas.rect();
    if (area.isEmpty())
        return;
    const QRectF local = pixels.translated(-area.topLeft());
    // The colour replaces what the shape covers wholly; a mask is made only
    // for the bands along the outline.
    const auto edge = [&](const QRect& part) {
        if (part.isEmpty())
            return;
        Image mask(part.width(), part.height());
        roundedRectMask(mask.view(), local.translated(-part.topLeft()), radius);
        Image solid(part.width(), part.height());
        fill(solid.view(), colour);
        blendWithMask(solid.view(), mask.view(), canvas.sub(part.translated(area.topLeft())));
    };
    const QRect inside = wholeInside(local, radius, area.size());
    if (inside.isEmpty()) {
        edge(QRect(QPoint(0, 0), area.size()));
        return;
    }
    const QRect skipped = covered.translated(-area.topLeft()) & inside;
    if (skipped.isEmpty())
        fill(canvas.sub(inside.translated(area.topLeft())), colour);
    else
        for (const QRect& part : around(skipped.translated(-inside.topLeft()), inside.size()))
            if (!part.isEmpty())
                fill(canvas.sub(part.translated(inside.topLeft() + area.topLeft())), colour);
    for (const QRect& part : around(inside, area.size()))
        edge(part);
}

namespace {

struct Framed {
    QRectF fitted;
    double radius;
};

Framed framed(QSize image, const QRectF& rect, double cornerFraction)
{
    const QRectF fitted = FrameAreas::aspectFit(QSizeF(image), rect);
    return {fitted, clampFraction(cornerFraction, 0.12) * shorterSide(fitted)};
}

} // namespace

void framedImage(ImageView canvas, ConstImageView image, const QRectF& rect, double cornerFraction, double shadow,
                 bool mirrored)
{
    if (image.isEmpty())
        return;
    const Framed f = framed(QSize(image.width, image.height), rect, cornerFraction);
    dropShadow(canvas, f.fitted, f.radius, shadow);
    drawRounded(canvas, image, f.fitted, f.radius, mirrored);
}

std::optional<QRect> framedCopy(QSize canvas, QSize image, const QRectF& rect, double cornerFraction)
{
    if (image.isEmpty() || canvas.isEmpty())
        return std::nullopt;
    const Framed f = framed(image, rect, cornerFraction);
    if (f.radius > 0 || f.fitted.isEmpty())
        return std::nullopt;
    // The unscaled path of drawRounded: whole pixels at the image's size.
    const QRectF pixels = toPixels(f.fitted, canvas.height());
    const QRect whole = pixels.toRect();
    if (QRectF(whole) != pixels || whole.size() != image || !QRect(QPoint(), canvas).contains(whole))
        return std::nullopt;
    return whole;
}

void framedShadow(ImageView canvas, QSize image, const QRectF& rect, double cornerFraction, double shadow)
{
    if (image.isEmpty())
        return;
    const Framed f = framed(image, rect, cornerFraction);
    dropShadow(canvas, f.fitted, f.radius, shadow);
}

void deviceFrame(ImageView canvas, ConstImageView image, VideoFraming::Device device, const QRectF& rect,
                 double shadow)
{
    if (image.isEmpty())
        return;
    const QRectF fitted = FrameAreas::aspectFit(QSizeF(image.width, image.height), rect);
    const double m = shorterSide(fitted);
    const double bezel = bezelFraction(device) * m;
    const QRectF body = fitted.adjusted(-bezel, -bezel, bezel, bezel);
    const double bodyRadius = bezel + m * cornerFraction(device);
    const auto layer = LayerCache::layer(
        "device " + LayerCache::numbers({double(device), double(canvas.width), double(canvas.height), fitted.x(),
                                         fitted.y(), fitted.width(), fitted.height(), shadow}),
        [&] {
            // Shadow, body and inner rim never change while the screen plays.
            return layerAround(QSize(canvas.width, canvas.height), body, shadowReach(body),
                               [&](ImageView view, QPointF shift) {
                                   const QRectF moved = body.translated(shift);
                                   if (shadow > 0)
                                       shadowInto(view, moved, bodyRadius, shadow);
                                   fillRounded(view, moved, bodyRadius, rgb(116, 121, 133));
                                   const double rim = std::max(0.2 * bezel, 1.0);
                                   fillRounded(view, moved.adjusted(rim, rim, -rim, -rim), bodyRadius - rim,
                                               rgb(18, 20, 25));
                               });
        });
    LayerCache::draw(canvas, *layer);
    drawRounded(canvas, image, fitted, clampFraction(cornerFraction(device), 0.12) * m);
}

} // namespace vido::VideoCanvas
