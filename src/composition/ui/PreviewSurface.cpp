#include "composition/ui/PreviewSurface.h"

#include "composition/playback/MediaPlayer.h"

#include <QPainter>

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
        connect(player_, &PreviewPlayer::imageChanged, this, qOverload<>(&QWidget::update));
    reportSize();
    update();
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
    painter.fillRect(rect(), Qt::black);
    const QImage image = player_ ? player_->currentImage() : QImage();
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frameRect(), image);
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
