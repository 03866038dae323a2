#include "composition/ScreenLayer.h"

#include "camera/types/FrameAreas.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/CanvasLayers.h"
#include "composition/FrameScene.h"
#include "composition/RenderTiming.h"
#include "render/effects/FrameEffects.h"

namespace vido::ScreenLayer {

namespace {

// Where the screen goes: its crop, the fitted rectangle, its scale and
// rendered size, and, when placing it only copies it, the canvas pixels it
// is rendered straight into.
struct ScreenFit {
    QRectF crop;
    QRectF fitted;
    double scale = 1;
    QSize rendered;
    std::optional<QRect> copied;
};

ScreenFit fitScreen(QSize canvas, const Image& screen, bool opaque, const QRectF& area,
                    const CameraFrameInstruction& in, const CanvasLayers& layers)
{
    ScreenFit fit;
    fit.crop = in.effects->cropRect(QRectF(QPointF(0, 0), QSizeF(screen.rect().size())));
    fit.fitted = FrameAreas::aspectFit(fit.crop.size(), layers.screenRect(area, in.framing));
    fit.scale = fit.crop.width() > 0 ? fit.fitted.width() / fit.crop.width() : 1;
    fit.rendered = in.effects->renderedSize(screen.view(), fit.scale);
    if (opaque)
        fit.copied = layers.copiedScreen(canvas, fit.fitted, fit.rendered, in.framing);
    return fit;
}

Placed placeScreen(ImageView canvas, const Image& screen, const ScreenFit& fit, const FrameScene& scene,
                   bool withPointer, const CanvasLayers& layers)
{
    const CameraFrameInstruction& in = scene.instruction;
    Placed placed;
    std::optional<QRectF> loupeBounds;
    if (fit.copied) {
        layers.drawScreenShadow(canvas, fit.fitted, fit.rendered, in.framing);
        loupeBounds = in.effects->renderInto(screen.view(), scene.time, fit.scale, canvas.sub(*fit.copied));
    } else {
        const FrameEffects::Rendered rendered = in.effects->render(screen.view(), scene.time, fit.scale);
        loupeBounds = rendered.loupeBounds;
        layers.placeScreen(canvas, rendered.image.view(), fit.fitted, in.framing);
    }
    if (loupeBounds)
        placed.loupe = FrameAreas::loupeOnCanvas(*loupeBounds, fit.fitted, fit.crop, fit.scale);
    if (withPointer) {
        const QRectF extent(QPointF(0, 0), QSizeF(fit.rendered));
        if (const auto pointer = in.effects->pointerLocation(scene.time, extent))
            placed.pointer = FrameAreas::pointerOnCanvas(*pointer, extent, fit.fitted);
    }
    return placed;
}

} // namespace

Placed draw(ImageView canvas, const FrameScene& scene, const std::optional<QRectF>& area, bool withPointer,
            const CanvasLayers& layers)
{
    std::optional<ScreenFit> fit;
    if (area && scene.screen)
        fit = fitScreen(QSize(canvas.width, canvas.height), *scene.screen, scene.opaqueScreen, *area,
                        scene.instruction, layers);
    // An opaque screen over the whole canvas hides the backdrop.
    if (!fit || fit->copied != canvas.rect())
        RenderTiming::measure(RenderTiming::Step::backdrop, [&] { layers.drawBackdrop(canvas, scene.instruction); });
    if (!fit)
        return {};
    return RenderTiming::measure(RenderTiming::Step::screen,
                                 [&] { return placeScreen(canvas, *scene.screen, *fit, scene, withPointer, layers); });
}

} // namespace vido::ScreenLayer
