#include "camera/ui/CameraTransitionHandle.h"

#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace vido {

namespace {

constexpr double gripWidth = 3;
constexpr double gripHeight = 12;

} // namespace

CameraTransitionHandle::CameraTransitionHandle(int height, std::function<void(double)> resize, QWidget* parent)
    : QWidget(parent)
    , resize_(std::move(resize))
{
    setFixedSize(hitWidth, height);
    setAccessibleName(tr("Übergangsdauer"));
}

void CameraTransitionHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::white(0.85));
    const QRectF grip((hitWidth - gripWidth) / 2, (height() - gripHeight) / 2, gripWidth, gripHeight);
    painter.drawRoundedRect(grip, gripWidth / 2, gripWidth / 2);
}

void CameraTransitionHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = event->globalPosition();
    home_ = pos();
    translation_ = 0;
    pressing_ = true;
    dragging_ = false;
}

void CameraTransitionHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressing_)
        return;
    const QPointF moved = event->globalPosition() - pressed_;
    if (!dragging_ && std::hypot(moved.x(), moved.y()) < 1)
        return;
    dragging_ = true;
    translation_ = moved.x();
    move(home_ + QPoint(int(std::lround(translation_)), 0));
}

void CameraTransitionHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressing_)
        return;
    mouseMoveEvent(event);
    pressing_ = false;
    if (!dragging_)
        return;
    dragging_ = false;
    move(home_);
    if (resize_)
        resize_(translation_);
}

} // namespace vido

#include "moc_CameraTransitionHandle.cpp"
