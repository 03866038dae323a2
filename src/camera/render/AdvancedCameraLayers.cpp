#include "camera/render/AdvancedCameraLayers.h"

#include "base/ParallelRows.h"
#include "camera/render/VideoCanvas.h"
#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/Masks.h"
#include "render/raster/Resampler.h"

#include <algorithm>
#include <cmath>

namespace vido::AdvancedCameraRenderer {

namespace {

QRect pixelArea(const QRectF& rect, QSize canvas)
{
    return VideoCanvas::toPixels(rect, canvas.height()).toAlignedRect() & QRect(QPoint(0, 0), canvas);
}

double top(const QRectF& rect) { return rect.y() + rect.height(); }

double outlineWidth(const CameraPlacement& placement, const QRectF& rect)
{
    const double outline = placement.cutout.value_or(CameraPlacement::CutoutStyle()).outline;
    return std::max(outline * rect.height() / 1080, 0.0);
}

// `layer`'s pixels copied into a transparent image of `area`, where they lie.
Image placedInto(const Layer& layer, const QRect& area, QPoint shift = {})
{
    Image out(area.width(), area.height(), Image::Contents::Transparent);
    const QRect from(layer.origin + shift, QSize(layer.image.width(), layer.image.height()));
    const QRect common = from & area;
    if (!common.isEmpty())
        copyPixels(layer.image.view(common.translated(-from.topLeft())), out.view(common.translated(-area.topLeft())));
    return out;
}

// applyColorMatrix for a matrix whose result depends on alpha alone (a tint,
// black at a share of the alpha): its 256 results looked up by alpha.
void applyByAlpha(ImageView image, const ColorMatrix& matrix)
{
    Image ramp(256, 1);
    for (int a = 0; a < 256; ++a)
        ramp.pixel(a, 0) = {uint8_t(a), uint8_t(a), uint8_t(a), uint8_t(a)};
    applyColorMatrix(ramp.view(), matrix);
    const Rgba8* table = &ramp.pixel(0, 0);
    parallelRows(image.height, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            Rgba8* row = &image.pixel(0, y);
            for (int x = 0; x < image.width; ++x)
                row[x] = table[row[x].a];
        }
    }, 64);
}

} // namespace

Layer placeSubject(const Subject& subject, const QRectF& rect, QSize canvas)
{
    const QRect area = pixelArea(rect, canvas);
    if (area.isEmpty() || !subject.image || !subject.mask || subject.image->isNull() || subject.mask->isNull())
        return Layer{Image(std::max(area.width(), 0), std::max(area.height(), 0), Image::Contents::Transparent),
                     area.topLeft()};
    // Every pixel of it is written by the resampling.
    Layer placed{Image(area.width(), area.height()), area.topLeft()};
    const QRectF& b = subject.bounds;
    const double s = std::min(0.96 * rect.width() / std::max(b.width(), 1.0),
                              b.height() < 1 ? 0.92 * rect.height() : 0.92 * rect.height() / b.height());
    const double tx = rect.center().x() - s * b.center().x();
    const double ty = top(rect) - 0.08 * rect.height() - s * top(b);
    // y-up picture coordinates to pixel rows of the layer.
    const auto map = [&](const Image& picture) {
        return ScaleTranslate{s, s, tx - area.x(), canvas.height() - s * picture.height() - ty - area.y()};
    };
    // The person cut out at the picture's size, then scaled once: the matte
    // and the picture it cuts are the same size.
    Image person(subject.image->width(), subject.image->height(), Image::Contents::Transparent);
    blendWithMask(subject.image->view(), subject.mask->view(), person.view());
    resample(person.view(), placed.image.view(), map(*subject.image), EdgeMode::Transparent);
    return placed;
}

bool plainCutout(const CameraPlacement& placement, const QRectF& rect)
{
    return outlineWidth(placement, rect) <= 0.2 && !(placement.shadow.value_or(0) > 0);
}

namespace {

Layer layeredCutout(const Subject& subject, const CameraPlacement& placement, const QRectF& rect, QSize canvas)
{
    Layer person = placeSubject(subject, rect, canvas);
    const double outline = outlineWidth(placement, rect);
    const double shadow = placement.shadow.value_or(0);
    const double grow = std::max(outline, 0.1 * rect.height());
    const QRect plateArea = pixelArea(rect.adjusted(-grow, -grow, grow, grow), canvas);
    Layer plate{Image(std::max(plateArea.width(), 0), std::max(plateArea.height(), 0), Image::Contents::Transparent),
                plateArea.topLeft()};
    if (plateArea.isEmpty())
        return plate;
    if (shadow > 0) {
        // Black at the person's alpha times the strength, not capped at 0.9 as the bubble's is.
        const QPoint down(0, int(std::lround(0.02 * rect.height())));
        Image cast = placedInto(person, plateArea, down);
        ColorMatrix black;
        std::fill_n(black.red, 4, 0.0f);
        std::fill_n(black.green, 4, 0.0f);
        std::fill_n(black.blue, 4, 0.0f);
        black.alpha[3] = float(shadow);
        applyByAlpha(cast.view(), black);
        const double sigma = 0.025 * rect.height();
        if (sigma >= 6 && cast.width() >= 2 && cast.height() >= 2) {
            // Soft enough to blur at half size, where it keeps three pixels of sigma.
            Image half(cast.width() / 2, cast.height() / 2);
            halve(cast.view(), half.view());
            gaussianBlurAlpha(half.view(), half.view(), sigma / 2, false);
            VideoCanvas::enlargeShadow(half, plate.image.view(), 2);
        } else {
            gaussianBlurAlpha(cast.view(), cast.view(), sigma, false);
            plate.image = std::move(cast);
        }
    }
    if (outline > 0.2) {
        const Image shape = placedInto(person, plateArea);
        Image grown(plateArea.width(), plateArea.height());
        discMaximum(shape.view(), grown.view(), outline);
        const auto colour = placement.cutout.value_or(CameraPlacement::CutoutStyle()).outlineColor;
        applyByAlpha(grown.view(), ColorMatrix::tint(colour.red, colour.green, colour.blue));
        compositeOver(grown.view(), plate.image.view());
    }
    LayerCache::draw(plate.image.view(), Layer{std::move(person.image), person.origin - plateArea.topLeft()});
    return plate;
}

} // namespace

namespace {

// The layered cut-out of a subject with a serial, drawn once per place: a
// camera picture shown on several frames.
std::shared_ptr<const Layer> keptCutout(const Subject& subject, const CameraPlacement& placement, const QRectF& rect,
                                        QSize canvas)
{
    const CameraPlacement::CutoutStyle style = placement.cutout.value_or(CameraPlacement::CutoutStyle());
    const QRectF& b = subject.bounds;
    const std::string key = "cutout " + std::to_string(subject.serial) + " "
        + LayerCache::numbers({rect.x(), rect.y(), rect.width(), rect.height(), b.x(), b.y(), b.width(), b.height(),
                               style.outline, style.outlineColor.red, style.outlineColor.green,
                               style.outlineColor.blue, placement.shadow.value_or(0), double(canvas.width()),
                               double(canvas.height())});
    return LayerCache::layer(key, [&] { return layeredCutout(subject, placement, rect, canvas); });
}

} // namespace

Layer cutoutLayer(const Subject& subject, const CameraPlacement& placement, const QRectF& rect, QSize canvas)
{
    if (plainCutout(placement, rect))
        return placeSubject(subject, rect, canvas);
    if (subject.serial == 0)
        return layeredCutout(subject, placement, rect, canvas);
    const auto layer = keptCutout(subject, placement, rect, canvas);
    return Layer{layer->image.clone(), layer->origin};
}

void drawCutout(ImageView canvas, const Subject& subject, const CameraPlacement& placement, const QRectF& rect)
{
    const QSize size(canvas.width, canvas.height);
    if (subject.serial != 0 && !plainCutout(placement, rect))
        LayerCache::draw(canvas, *keptCutout(subject, placement, rect, size));
    else
        LayerCache::draw(canvas, cutoutLayer(subject, placement, rect, size));
}

namespace {

// The camera picture in the geometry's shape, with its ring and shadow, as
// drawn into a view of a canvas that `shift` moves canvas rectangles into.
// What the ring or the picture covers wholly is drawn once, not over the
// shadow first: camera pictures are opaque.
struct ShapedCamera {
    ConstImageView image;
    const Geometry& geometry;
    double shadow;
    bool mirrored;

    double border() const { return std::max(geometry.border, 0.0); }

    double reach() const
    {
        return std::max(border() + 1, shadow > 0 ? VideoCanvas::shadowReach(geometry.camera) : 0.0);
    }

    // Between filling the rectangle `moved` (0) and fitting the whole picture
    // into it (1): the picture's rectangle, centred on it, and its scale.
    std::pair<QRectF, double> picture(const QRectF& moved) const
    {
        const double fill = std::max(moved.width() / image.width, moved.height() / image.height);
        const double fit = std::min(moved.width() / image.width, moved.height() / image.height);
        const double scale = geometry.cameraFit > 0 ? fill + geometry.cameraFit * (fit - fill) : fill;
        const QSizeF size(image.width * scale, image.height * scale);
        return {QRectF(moved.center().x() - size.width() / 2, moved.center().y() - size.height() / 2, size.width(),
                       size.height()),
                scale};
    }

    // The part of `moved` the picture shows; empty without one.
    QRectF shown(const QRectF& moved) const
    {
        if (image.isEmpty() || moved.isEmpty())
            return {};
        return picture(moved).first & moved;
    }

    // The pixels of a view `height` high that the ring or the picture replace.
    QRect covered(const QRectF& moved, int height) const
    {
        const double b = border();
        if (b > 0)
            return VideoCanvas::coveredPixels(moved.adjusted(-b, -b, b, b), geometry.radius + b, height);
        const QRectF shows = shown(moved);
        return shows.isEmpty() ? QRect() : VideoCanvas::coveredPixels(shows, geometry.radius, height);
    }

    void draw(ImageView view, QPointF shift) const
    {
        const QRectF moved = geometry.camera.translated(shift);
        const QRectF shows = shown(moved);
        const double b = border();
        if (shadow > 0)
            VideoCanvas::shadowInto(view, moved, geometry.radius, shadow, covered(moved, view.height));
        if (b > 0)
            VideoCanvas::fillRounded(view, moved.adjusted(-b, -b, b, b), geometry.radius + b, {240, 240, 245, 255},
                                     shows.isEmpty() ? QRect()
                                                     : VideoCanvas::coveredPixels(shows, geometry.radius, view.height));
        if (shows.isEmpty())
            return;
        const auto [whole, scale] = picture(moved);
        // The part of the picture that shows, in its pixels (rows from the top).
        // Mirrored, the columns that show come from the other side of the picture.
        const double left = mirrored ? whole.right() - shows.right() : shows.x() - whole.x();
        const QRect source = QRectF(left / scale, (top(whole) - top(shows)) / scale, shows.width() / scale,
                                    shows.height() / scale)
                                 .toRect()
                             & image.rect();
        if (!source.isEmpty())
            VideoCanvas::drawRounded(view, image.sub(source), shows, geometry.radius, mirrored,
                                     VideoCanvas::Outline::changing);
    }
};

} // namespace

Layer cameraLayer(ConstImageView image, const Geometry& geometry, double shadow, QSize canvas, bool mirrored)
{
    const ShapedCamera shaped{image, geometry, shadow, mirrored};
    return VideoCanvas::layerAround(canvas, geometry.camera, shaped.reach(),
                                    [&](ImageView view, QPointF shift) { shaped.draw(view, shift); });
}

void drawCamera(ImageView canvas, ConstImageView image, const Geometry& geometry, double shadow, bool mirrored)
{
    const ShapedCamera shaped{image, geometry, shadow, mirrored};
    VideoCanvas::drawAround(canvas, geometry.camera, shaped.reach(),
                            [&](ImageView view, QPointF shift) { shaped.draw(view, shift); });
}

QRect cameraCover(ConstImageView image, const Geometry& geometry, QSize canvas)
{
    return ShapedCamera{image, geometry, 0, false}.covered(geometry.camera, canvas.height())
           & QRect(QPoint(0, 0), canvas);
}

Layer dissolve(const Layer& from, const Layer& to, double fraction)
{
    const QRect a(from.origin, QSize(from.image.width(), from.image.height()));
    const QRect b(to.origin, QSize(to.image.width(), to.image.height()));
    const QRect both = a.isEmpty() ? b : b.isEmpty() ? a : a | b;
    Layer out{Image(both.width(), both.height()), both.topLeft()};
    if (both.isEmpty())
        return out;
    const Image first = placedInto(from, both);
    const Image second = placedInto(to, both);
    crossFade(first.view(), second.view(), out.image.view(), fraction);
    return out;
}

} // namespace vido::AdvancedCameraRenderer
