#include "audio/workshop/WorkshopKeyHost.h"

#include "audio/workshop/WorkshopCommands.h"
#include "audio/workshop/core/AudioWorkshopModel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>

namespace vido {

WorkshopKeyHost::WorkshopKeyHost(AudioWorkshopModel& model, QWidget* view, const CommandRegistry* commands)
    : QObject(view), model_(model), view_(view), commands_(commands)
{
    qApp->installEventFilter(this);
}

WorkshopKeyHost::~WorkshopKeyHost()
{
    qApp->removeEventFilter(this);
}

QString WorkshopKeyHost::characters(int key, const QString& text)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(u'a' + (key - Qt::Key_A)));
    switch (key) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Plus:
        return QStringLiteral("+");
    case Qt::Key_Equal:
        return QStringLiteral("=");
    case Qt::Key_Minus:
        return QStringLiteral("-");
    case Qt::Key_Backspace:
        return QString(QChar(0x7F));
    case Qt::Key_Delete:
        return QString(QChar(0xF728));
    default:
        break;
    }
    return text.size() == 1 && text.front().isPrint() ? text.toLower() : QString();
}

bool WorkshopKeyHost::inView(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return view_ && widget && widget->window() == view_->window();
}

bool WorkshopKeyHost::takesKeys() const
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    // Without a focus widget the window itself receives the keys.
    if (!focus)
        return QApplication::activeWindow() == view_->window();
    if (focus->window() != view_->window())
        return false;
    return !qobject_cast<const QLineEdit*>(focus) && !qobject_cast<const QTextEdit*>(focus)
        && !qobject_cast<const QPlainTextEdit*>(focus) && !qobject_cast<const QAbstractSpinBox*>(focus);
}

bool WorkshopKeyHost::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride
        && type != QEvent::Wheel)
        return false;
    if (!inView(watched) || QApplication::activeModalWidget())
        return false;
    if (type == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF delta =
            wheel->pixelDelta().isNull() ? QPointF(wheel->angleDelta()) / 120.0 * 20 : QPointF(wheel->pixelDelta());
        if (std::abs(delta.x()) <= std::abs(delta.y()))
            return false;
        model_.handleScroll(-delta.x());
        return true;
    }
    // Each key event reaches the filter once per widget it travels through.
    if (watched != QApplication::focusWidget() && QApplication::focusWidget())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Alt) {
        if (type == QEvent::ShortcutOverride)
            return false;
        model_.handleOption(type == QEvent::KeyPress);
        // Our Alt release must not open the menu bar's keyboard navigation.
        return true;
    }
    if (type == QEvent::KeyRelease || !takesKeys())
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = characters(key->key(), key->text());
    if (text.isEmpty())
        return false;
    const bool command = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const std::optional<QString> id = workshopCommandFor(text, command, shift);
    if (!id)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Accepted, so the key press comes to us and the menu's shortcut
        // (Ctrl+Z) never runs as well.
        event->accept();
        return true;
    }
    if (commands_)
        commands_->run(*id);
    else
        model_.handleKey(text, command, shift);
    return true;
}

} // namespace vido

#include "moc_WorkshopKeyHost.cpp"
