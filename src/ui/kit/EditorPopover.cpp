#include "ui/kit/EditorPopover.h"

#include "ui/kit/PopoverPlacement.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

namespace vido {

EditorPopover::EditorPopover(QWidget* anchor, SetShown setShown, PassKey passKey)
    : QFrame(anchor, Qt::Popup | Qt::FramelessWindowHint)
    , anchor_(anchor)
    , setShown_(std::move(setShown))
    , passKey_(std::move(passKey))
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

namespace {

// The keys a focused slider moves by.
bool sliderKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// The popup has the keyboard to itself, so the window's own shortcuts (undo,
// redo) would never fire: a key with Ctrl, Alt or Meta runs the window's
// action bound to it. True when one is bound.
bool runWindowAction(QWidget* window, const QKeyEvent& event)
{
    if (!(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QKeySequence pressed(event.keyCombination());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (const QWidget* widget : widgets)
        for (QAction* action : widget->actions())
            if (action->shortcuts().contains(pressed)) {
                action->trigger();
                return true;
            }
    return false;
}

} // namespace

void EditorPopover::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    // A slider keeps the keys it moves by; every other key reaches the window.
    const bool ownKey = qobject_cast<QAbstractSlider*>(focus) && sliderKey(event->key());
    if (!ownKey && anchor_
        && ((passKey_ && passKey_(focus, anchor_->window(), *event))
            || runWindowAction(anchor_->window(), *event)))
        return;
    QFrame::keyPressEvent(event);
}

} // namespace vido

#include "moc_EditorPopover.cpp"
