#include "composition/ui/PreviewSurface.h"

#include "composition/playback/MediaPlayer.h"
#include "composition/ui/ChangedRows.h"

#include <QPainter>
#include <QRegion>

namespace vido {

PreviewSurface::PreviewSurface(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewSurface::setPlayer(PreviewPlayer* player)
{
    if (player_)
        disconnect(player_, nullptr, this, nullptr);
    player_ = player;
    if (player_)
        connect(player_, &PreviewPlayer::imageChanged, this, &PreviewSurface::frameChanged);
    previous_ = QImage();
    reportSize();
    update();
}

void PreviewSurface::frameChanged()
{
    const QImage next = player_ ? player_->currentImage() : QImage();
    const std::optional<ChangedRows> rows = changedRows(previous_, next);
    previous_ = next;
    if (!rows)
        return;
    const QRectF target = frameRect();
    if (next.isNull() || target.isEmpty() || (rows->first == 0 && rows->last == next.height() - 1)) {
        update();
        return;
    }
    const double rowHeight = target.height() / next.height();
    // A row more each side: a scaled picture blends neighbouring rows.
    const QRectF band(target.x(), target.y() + (rows->first - 1) * rowHeight, target.width(),
                      (rows->last - rows->first + 3) * rowHeight);
    update(band.toAlignedRect().intersected(rect()));
}

QRectF PreviewSurface::frameRect() const
{
    const QImage image = player_ ? player_->currentImage() : QImage();
    if (image.isNull())
        return {};
    const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PreviewSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage image = player_ ? player_->currentImage() : QImage();
    if (image.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QRectF target = frameRect();
    const double scale = devicePixelRatioF();
    const QRect device(qRound(target.x() * scale), qRound(target.y() * scale), qRound(target.width() * scale),
                       qRound(target.height() * scale));
    // Only the bars: the frame covers the rest.
    for (const QRect& bar : QRegion(rect()).subtracted(QRegion(target.toAlignedRect())))
        painter.fillRect(bar, Qt::black);
    if (device.size() == image.size()) {
        // The player composed at the surface's size: a plain 1:1 copy at
        // whole device pixels, no filtering.
        QImage shown = image;
        shown.setDevicePixelRatio(scale);
        // Frames are opaque: copied, not blended.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(device.topLeft()) / scale, shown);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

void PreviewSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reportSize();
}

void PreviewSurface::reportSize()
{
    if (auto* media = qobject_cast<MediaPlayer*>(player_.data()))
        media->setSurfaceSize((QSizeF(size()) * devicePixelRatioF()).toSize());
}

} // namespace vido

#include "moc_PreviewSurface.cpp"
