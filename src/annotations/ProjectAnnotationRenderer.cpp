#include "annotations/ProjectAnnotationRenderer.h"

#include "annotations/AnnotationResolution.h"
#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/PlacedImage.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

QString normalisedWords(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(u' ').toLower();
}

bool drawsProgressively(const Annotation& annotation)
{
    using Kind = Annotation::Kind;
    return annotation.style.entrance == Annotation::Animation::draw
        && (annotation.kind == Kind::arrow || annotation.kind == Kind::curvedArrow
            || annotation.kind == Kind::freehand);
}

// Image pixels (y down) of a rectangle of the image's y-up space.
QRect pixelsOf(const QRectF& rect, int imageHeight)
{
    return QRectF(rect.left(), imageHeight - rect.bottom(), rect.width(), rect.height()).toAlignedRect();
}

// Everything outside the spotlight darkened and blurred; inside it the frame
// stays as it was.
void spotlight(ImageView image, const PlacedImage& mask, const QRect& clip, double alpha,
               const Annotation::Style& style)
{
    const double veil = alpha * clampedStyleValue(style.darkness, 0, 1);
    const double sigma = alpha * clampedStyleValue(style.blur, 0, 60);
    if (veil <= 0 && sigma <= 0)
        return;
    // The blur reads past the clip, as far as it reaches.
    const int reach = int(std::ceil(3 * sigma)) + 1;
    const QRect around = clip.adjusted(-reach, -reach, reach, reach) & image.rect();
    Image darkened(around.width(), around.height());
    const QRect local = clip.translated(-around.topLeft());
    if (sigma > 0)
        gaussianBlur(image.sub(around), darkened.view(), sigma);
    else
        copyPixels(image.sub(around), darkened.view());
    if (veil > 0) {
        Image black(local.width(), local.height());
        fill(black.view(), {0, 0, 0, 255});
        compositeOver(black.view(), darkened.view(local), veil);
    }
    const QRect shape = mask.rect() & clip;
    if (!shape.isEmpty())
        blendWithMask(image.sub(shape), mask.image.view(shape.translated(-mask.origin)),
                      darkened.view(shape.translated(-around.topLeft())));
    copyPixels(darkened.view(local), image.sub(clip));
}

} // namespace

ProjectAnnotationRenderer::ProjectAnnotationRenderer(const EditingProject& project,
                                                     const std::optional<CursorTiming>& timing)
{
    for (const Annotation& annotation : resolvedAnnotations(project, timing)) {
        (annotation.anchor == Annotation::Anchor::screen ? screen_ : content_).append(annotation);
        if (annotation.kind == Annotation::Kind::callout && annotation.hidesDuplicatedCaptions.value_or(false))
            captionCallouts_.append(annotation);
    }
}

void ProjectAnnotationRenderer::installForProcess()
{
    AnnotationRenderer::install([](const EditingProject& project, const std::optional<CursorTiming>& timing) {
        return std::make_shared<const ProjectAnnotationRenderer>(project, timing);
    });
}

ProjectAnnotationRenderer::Visibility ProjectAnnotationRenderer::visibility(const Annotation& annotation,
                                                                            double local)
{
    const Annotation::Style& style = annotation.style;
    const double length = std::min(clampedStyleValue(style.transition, 0.005, 4), annotation.duration / 2);
    const double entrance = local / length;
    const bool drawing = drawsProgressively(annotation);
    Visibility v;
    v.alpha = drawing || style.entrance == Annotation::Animation::none ? 1 : std::min(entrance, 1.0);
    if (style.exit != Annotation::Animation::none)
        v.alpha *= std::min((annotation.duration - local) / length, 1.0);
    v.alpha *= clampedStyleValue(style.opacity, 0, 1);
    v.progress = drawing ? std::max(1, int(std::lround(std::min(entrance, 1.0) * 16))) : 16;
    return v;
}

SharedSprite ProjectAnnotationRenderer::sprite(const Annotation& annotation, int slot, int progress,
                                               const QRectF& canvas, double density) const
{
    const double factor = std::isfinite(density) ? density : 1;
    const AnnotationRasterKey key{
        annotation.id,
        slot,
        int(std::lround(canvas.width())),
        int(std::lround(canvas.height())),
        std::clamp(int(std::ceil(std::clamp(2 * factor, 0.0, 64.0))), 1, 32),
        std::clamp(progress, 1, 16),
    };
    {
        const std::lock_guard lock(cacheMutex_);
        if (SharedSprite found = cache_.find(key))
            return found;
    }
    auto drawn = rasterizeAnnotation(annotation, canvas.width(), canvas.height(), key.density * 0.5,
                                     key.progress / 16.0);
    if (!drawn)
        return nullptr;
    auto made = std::make_shared<const AnnotationSprite>(std::move(*drawn));
    const std::lock_guard lock(cacheMutex_);
    return cache_.insert(key, std::move(made));
}

void ProjectAnnotationRenderer::composite(ImageView image, Annotation::Anchor anchor, const QTransform& transform,
                                          double time, const QRectF& canvas, const QRectF& crop,
                                          double density) const
{
    const QList<Annotation>& layer = anchor == Annotation::Anchor::screen ? screen_ : content_;
    if (layer.isEmpty() || !(canvas.width() > 0) || !(canvas.height() > 0) || image.isEmpty() || !std::isfinite(time))
        return;
    // Crop and zoom only scale and move; anything else places nothing.
    if (transform.m12() != 0 || transform.m21() != 0 || !(transform.m11() > 0) || !(transform.m22() > 0)
        || !transform.isAffine())
        return;
    const QRect clip = pixelsOf(crop, image.height) & image.rect();
    if (clip.isEmpty())
        return;

    for (int slot = 0; slot < layer.size(); ++slot) {
        const Annotation& annotation = layer[slot];
        if (time < annotation.start)
            break;
        const double local = time - annotation.start;
        if (!(local >= 0 && local < annotation.duration))
            continue;
        const Visibility shown = visibility(annotation, local);
        if (!(shown.alpha > 0))
            continue;
        const SharedSprite drawn = sprite(annotation, slot, shown.progress, canvas, density);
        if (!drawn)
            continue;

        // Sprite pixels → canvas (y up) → image (y up) → image pixels.
        const QRectF& extent = drawn->extent;
        const double perPixelX = extent.width() / drawn->image.width();
        const double perPixelY = extent.height() / drawn->image.height();
        const double a = transform.m11(), d = transform.m22();
        const ScaleTranslate map{
            a * perPixelX,
            d * perPixelY,
            a * (canvas.left() + extent.left()) + transform.dx(),
            image.height - transform.dy() - d * (canvas.top() + extent.bottom()),
        };
        const PlacedImage placed = placeImage(drawn->image.view(), map);
        if (placed.image.isNull())
            continue;
        if (annotation.kind == Annotation::Kind::spotlight)
            spotlight(image, placed, clip, shown.alpha, annotation.style);
        else
            compositeOver(placed, image, clip, shown.alpha);
    }
}

bool ProjectAnnotationRenderer::hidesCaption(const QString& text, double time) const
{
    if (captionCallouts_.isEmpty())
        return false;
    const QString words = normalisedWords(text);
    for (const Annotation& callout : captionCallouts_) {
        if (callout.start <= time && time < callout.start + callout.duration && normalisedWords(callout.text) == words)
            return true;
    }
    return false;
}

} // namespace vido
