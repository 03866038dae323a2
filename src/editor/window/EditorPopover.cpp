#include "editor/window/EditorPopover.h"

#include "ui/kit/PopoverPlacement.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include "editor/timeline/base/TimelineShortcutHost.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

namespace vido {

EditorPopover::EditorPopover(QWidget* anchor, SetShown setShown)
    : QFrame(anchor, Qt::Popup | Qt::FramelessWindowHint)
    , anchor_(anchor)
    , setShown_(std::move(setShown))
{
    filled(this, Theme::background);
    setFrameShape(QFrame::Box);
}

void EditorPopover::follow(bool shown)
{
    if (!shown) {
        if (isVisible())
            hide();
        return;
    }
    if (!anchor_ || !anchor_->isVisible())
        return;
    adjustSize();
    const QRect anchor(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
    if (const QScreen* screen = anchor_->screen())
        move(popoverOrigin(anchor, size(), screen->availableGeometry()));
    else
        move(anchor.bottomLeft() + QPoint(0, 1));
    if (!isVisible())
        show();
}

void EditorPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (setShown_)
        setShown_(false);
}

} // namespace vido

namespace vido {

void EditorPopover::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    // A slider keeps its own arrow keys.
    const bool ownKeys = qobject_cast<QAbstractSlider*>(focus) != nullptr;
    if (!ownKeys && anchor_ && TimelineShortcutHost::offer(focus, anchor_->window()->windowHandle(), *event))
        return;
    QFrame::keyPressEvent(event);
}

} // namespace vido
