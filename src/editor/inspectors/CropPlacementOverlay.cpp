#include "editor/inspectors/CropPlacementOverlay.h"

#include "editor/inspectors/core/CropOverlayGeometry.h"
#include "recording/CaptureRegionGeometry.h"
#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

CropOverlayGeometry geometryOf(CropFacet editor, QSizeF space)
{
    return CropOverlayGeometry::make(space, editor.videoSize(), editor.cropDraft());
}

} // namespace

CropPlacementOverlay::CropPlacementOverlay(CropFacet editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(tr("Zuschnitt"));
    editor_.onCropDraftChanged(this, [this] { update(); });
    editor_.onVideoSizeChanged(this, [this] { update(); });
}

QList<QPointF> CropPlacementOverlay::handleCentres() const
{
    const CropOverlayGeometry g = geometryOf(editor_, size());
    // The stage sizes this overlay to the video: a handle on the video's edge
    // moves inwards by half its size instead of being cut in half.
    const QRectF inside = QRectF(rect()).adjusted(handleSize / 2, handleSize / 2, -handleSize / 2, -handleSize / 2);
    QList<QPointF> centres;
    for (const QPointF& point : CaptureRegionGeometry::handles(g.draft)) {
        const QPointF at = point + g.video.topLeft();
        centres.append(inside.isValid() ? QPointF(std::clamp(at.x(), inside.left(), inside.right()),
                                                  std::clamp(at.y(), inside.top(), inside.bottom()))
                                        : at);
    }
    return centres;
}

void CropPlacementOverlay::paintEvent(QPaintEvent*)
{
    const CropOverlayGeometry g = geometryOf(editor_, size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(g.video.topLeft());

    QPainterPath dimming;
    dimming.setFillRule(Qt::OddEvenFill);
    dimming.addRect(g.bounds());
    dimming.addRect(g.draft);
    painter.fillPath(dimming, Theme::black(0.55));

    // The stroke lies inside the draft's border.
    const double line = 2;
    painter.setPen(QPen(Theme::accent, line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(g.draft.adjusted(line / 2, line / 2, -line / 2, -line / 2));

    painter.resetTransform();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const QPointF& point : handleCentres())
        painter.drawRoundedRect(QRectF(point.x() - handleSize / 2, point.y() - handleSize / 2, handleSize, handleSize),
                                3, 3);
}

std::optional<int> CropPlacementOverlay::handleAt(QPointF point) const
{
    const QList<QPointF> centres = handleCentres();
    // Later handles lie on top where hit areas overlap.
    for (int i = int(centres.size()) - 1; i >= 0; --i) {
        const QPointF d = point - centres[i];
        if (std::abs(d.x()) <= handleHitSize / 2 && std::abs(d.y()) <= handleHitSize / 2)
            return i;
    }
    return std::nullopt;
}

void CropPlacementOverlay::mousePressEvent(QMouseEvent* event)
{
    handle_ = event->button() == Qt::LeftButton ? handleAt(event->position()) : std::nullopt;
    if (!handle_) {
        event->ignore();
        return;
    }
    pressedAt_ = event->position();
    dragOrigin_.reset();
}

void CropPlacementOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (!handle_)
        return event->ignore();
    const QPointF translation = event->position() - pressedAt_;
    if (!dragOrigin_ && std::hypot(translation.x(), translation.y()) < cropHandleDragStart)
        return;
    const CropOverlayGeometry g = geometryOf(editor_, size());
    if (!dragOrigin_)
        dragOrigin_ = g.draft;
    dragCropHandle(editor_, *handle_, *dragOrigin_, translation, g.bounds());
}

void CropPlacementOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (!handle_)
        return event->ignore();
    handle_.reset();
    dragOrigin_.reset();
}

} // namespace vido

#include "moc_CropPlacementOverlay.cpp"
