#include "composition/CanvasLayers.h"

#include "camera/types/FrameAreas.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/FrameScene.h"
#include "composition/ScreenLayer.h"
#include "render/raster/Compositing.h"
#include "render/raster/Resampler.h"

namespace vido {

void CanvasLayers::drawBackdrop(ImageView canvas, const CameraFrameInstruction&) const
{
    fill(canvas, {0, 0, 0, 255});
}

QRectF CanvasLayers::screenRect(const QRectF& area, const VideoFraming&) const
{
    return area;
}

void CanvasLayers::placeScreen(ImageView canvas, ConstImageView screen, const QRectF& rect,
                               const VideoFraming&) const
{
    if (screen.isEmpty() || rect.isEmpty())
        return;
    // y-up canvas coordinates to pixel rows.
    const QRectF pixels(rect.x(), canvas.height - rect.y() - rect.height(), rect.width(), rect.height());
    const QRect whole = pixels.toRect();
    if (QRectF(whole) == pixels && whole.size() == QSize(screen.width, screen.height)) {
        // The usual case: the rendered screen already has the placed size.
        compositeOver(screen.sub(QRect(QPoint(0, 0), whole.intersected(canvas.rect()).size())),
                      canvas.sub(whole), 1);
        return;
    }
    const QRect covered = pixels.toAlignedRect().intersected(canvas.rect());
    Image placed(covered.width(), covered.height(), Image::Contents::Transparent);
    resample(screen, placed.view(),
             {pixels.width() / screen.width, pixels.height() / screen.height, pixels.x() - covered.x(),
              pixels.y() - covered.y()},
             EdgeMode::Transparent);
    compositeOver(placed.view(), canvas.sub(covered), 1);
}

std::optional<QRect> CanvasLayers::copiedScreen(QSize canvas, const QRectF& rect, QSize screen,
                                                const VideoFraming&) const
{
    const QRectF pixels(rect.x(), canvas.height() - rect.y() - rect.height(), rect.width(), rect.height());
    const QRect whole = pixels.toRect();
    if (screen.isEmpty() || QRectF(whole) != pixels || whole.size() != screen
        || !QRect(QPoint(), canvas).contains(whole))
        return std::nullopt;
    return whole;
}

void CanvasLayers::drawScreenShadow(ImageView, const QRectF&, QSize, const VideoFraming&) const { }

void CanvasLayers::drawLogo(ImageView, const CameraFrameInstruction&) const { }

std::optional<QRectF> CanvasLayers::cameraRect(const CameraFrameInstruction&, QSizeF, double) const
{
    return std::nullopt;
}

QList<QRectF> CanvasLayers::drawScene(ImageView canvas, const FrameScene& scene) const
{
    const QRectF content = FrameAreas::contentRect(QRectF(0, 0, canvas.width, canvas.height),
                                                         scene.instruction.framing.padding);
    const ScreenLayer::Placed placed = ScreenLayer::draw(canvas, scene, content, false, *this);
    return placed.loupe ? QList<QRectF>{*placed.loupe} : QList<QRectF>{};
}

} // namespace vido
