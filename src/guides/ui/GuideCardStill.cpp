#include "guides/ui/GuideCardStill.h"

#include "ui/theme/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vido {

GuideCardStill::GuideCardStill(QWidget* controls, std::function<void()> wake)
    : QWidget(controls)
    , controls_(controls)
    , wake_(std::move(wake))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setGeometry(controls->rect());
    controls->installEventFilter(this);
    raise();
}

void GuideCardStill::invalidate()
{
    picture_ = QPixmap();
    update();
}

bool GuideCardStill::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == controls_ && event->type() == QEvent::Resize) {
        setGeometry(controls_->rect());
        invalidate();
    }
    return QWidget::eventFilter(watched, event);
}

void GuideCardStill::changeEvent(QEvent* event)
{
    // The controls look otherwise in another palette, style or window state.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange || event->type() == QEvent::ActivationChange ||
        event->type() == QEvent::EnabledChange)
        picture_ = QPixmap();
    QWidget::changeEvent(event);
}

void GuideCardStill::mouseMoveEvent(QMouseEvent* event)
{
    wake_();
    forward(event);
}

void GuideCardStill::mousePressEvent(QMouseEvent* event)
{
    wake_();
    pressed_ = controls_->childAt(event->position().toPoint());
    forward(event);
}

void GuideCardStill::mouseReleaseEvent(QMouseEvent* event)
{
    forward(event);
    pressed_ = nullptr;
}

void GuideCardStill::forward(QMouseEvent* event)
{
    if (!pressed_ || pressed_ == this)
        return;
    QMouseEvent forwarded(event->type(), pressed_->mapFrom(controls_, event->position()), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(pressed_, &forwarded);
}

void GuideCardStill::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull()) {
        picture_ = QPixmap(size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Theme::surface);
        QPainter painter(&picture_);
        for (QObject* child : controls_->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && control != this && !control->isHidden() && !control->isWindow())
                control->render(&painter, control->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
    QPainter(this).drawPixmap(0, 0, picture_);
}

} // namespace vido
