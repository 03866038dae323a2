#include "editor/timeline/EdgeDragHandle.h"

#include <QMouseEvent>
#include <cmath>

namespace vido {

EdgeDragHandle::EdgeDragHandle(Report report, QWidget* parent)
    : QWidget(parent)
    , report_(std::move(report))
{
    setCursor(Qt::SizeHorCursor);
}

void EdgeDragHandle::mousePressEvent(QMouseEvent* event)
{
    origin_ = event->globalPosition().x();
    dragging_ = false;
}

void EdgeDragHandle::mouseMoveEvent(QMouseEvent* event)
{
    const double translation = event->globalPosition().x() - origin_;
    if (!dragging_ && std::abs(translation) < 1)
        return;
    dragging_ = true;
    report_(translation, false);
}

void EdgeDragHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    dragging_ = false;
    report_(event->globalPosition().x() - origin_, true);
}

} // namespace vido
