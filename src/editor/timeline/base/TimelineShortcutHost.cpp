#include "editor/timeline/base/TimelineShortcutHost.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace vido {

namespace {

// The hosts that sit in a window, in the order they got there.
std::vector<const TimelineShortcutHost*>& hostsInWindows()
{
    static std::vector<const TimelineShortcutHost*> hosts;
    return hosts;
}

void forget(const TimelineShortcutHost* host)
{
    auto& hosts = hostsInWindows();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), host), hosts.end());
}

QChar keyCharacter(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Left:
        return QChar(TimelineShortcutHost::leftArrow);
    case Qt::Key_Right:
        return QChar(TimelineShortcutHost::rightArrow);
    default:
        break;
    }
    const QString text = key.text().toLower();
    return text.isEmpty() ? QChar() : text.front();
}

} // namespace

TimelineShortcutHost::TimelineShortcutHost(QObject* parent)
    : QObject(parent)
{
}

TimelineShortcutHost::~TimelineShortcutHost()
{
    forget(this);
}

void TimelineShortcutHost::setPerform(Perform perform)
{
    perform_ = std::move(perform);
}

void TimelineShortcutHost::setAllowRepeat(bool allow)
{
    allowRepeat_ = allow;
}

void TimelineShortcutHost::setWindow(QWindow* window)
{
    forget(this);
    window_ = window;
    if (window)
        hostsInWindows().push_back(this);
}

bool TimelineShortcutHost::handle(QObject* focus, const QWindow* eventWindow, const QKeyEvent& key) const
{
    if (key.type() != QEvent::KeyPress || !window_ || eventWindow != window_)
        return false;
    if (const QWindow* modal = QGuiApplication::modalWindow(); modal && modal != window_)
        return false;
    if (takesText(focus))
        return false;
    const bool arrow = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right;
    if (key.isAutoRepeat() && !(allowRepeat_ && arrow))
        return false;
    if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QChar character = keyCharacter(key);
    if (character.isNull() || !perform_)
        return false;
    return perform_(character);
}

bool TimelineShortcutHost::offer(QObject* focus, const QWindow* eventWindow, const QKeyEvent& key)
{
    // A handler may drop a host; go over a copy.
    const auto hosts = hostsInWindows();
    return std::any_of(hosts.begin(), hosts.end(),
                       [&](const TimelineShortcutHost* host) { return host->handle(focus, eventWindow, key); });
}

bool takesText(QObject* object)
{
    if (!object)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(object, &query);
    return query.value(Qt::ImEnabled).toBool();
}

} // namespace vido
