#include "editor/window/EditorPopover.h"

#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QGuiApplication>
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
    QPoint at = anchor_->mapToGlobal(QPoint(0, anchor_->height()));
    if (const QScreen* screen = anchor_->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    }
    move(at);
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
