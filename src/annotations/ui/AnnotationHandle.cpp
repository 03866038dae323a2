#include "annotations/ui/AnnotationHandle.h"

#include "annotations/ui/AnnotationCanvasRules.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace vido {

AnnotationHandle::AnnotationHandle(const QString& symbol, const QString& name, QWidget* space)
    : QWidget(space)
    , symbol_(symbol)
    , space_(space)
{
    const int side = int(Theme::Annotation::handleSize);
    setFixedSize(side, side);
    setAccessibleName(name);
    setCursor(Qt::OpenHandCursor);
}

AnnotationHandle::~AnnotationHandle() { cancel(); }

void AnnotationHandle::setDrag(Drag drag, std::function<void()> end)
{
    drag_ = std::move(drag);
    end_ = std::move(end);
}

void AnnotationHandle::placeAt(const QPointF& centre)
{
    move(int(std::round(centre.x() - width() / 2.0)), int(std::round(centre.y() - height() / 2.0)));
}

void AnnotationHandle::cancel()
{
    press_.reset();
    if (!dragging_)
        return;
    dragging_ = false;
    if (end_)
        end_();
}

QPointF AnnotationHandle::inSpace(const QPointF& global) const { return space_->mapFromGlobal(global); }

void AnnotationHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::accent);
    painter.drawEllipse(QRectF(rect()));
    const int glyph = int(Theme::TypeScale::caption.size);
    const QPixmap image = symbolPixmap(symbol_, glyph, Theme::onAccent, devicePixelRatioF());
    painter.drawPixmap(QRectF((width() - glyph) / 2.0, (height() - glyph) / 2.0, glyph, glyph), image,
                       QRectF(image.rect()));
}

void AnnotationHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        press_ = inSpace(event->globalPosition());
}

void AnnotationHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!press_)
        return;
    const QPointF at = inSpace(event->globalPosition());
    if (!dragging_ && std::hypot(at.x() - press_->x(), at.y() - press_->y()) < handleDragDistance)
        return;
    dragging_ = true;
    if (drag_)
        drag_(*press_, at);
}

void AnnotationHandle::mouseReleaseEvent(QMouseEvent*) { cancel(); }

void AnnotationHandle::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    cancel();
}

} // namespace vido

#include "moc_AnnotationHandle.cpp"
