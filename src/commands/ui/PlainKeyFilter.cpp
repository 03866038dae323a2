#include "commands/ui/PlainKeyFilter.h"

#include "commands/ui/CommandKeyScope.h"

#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace vido {

namespace {

const PlainKeyFilter* installed = nullptr;

} // namespace

PlainKeyFilter::PlainKeyFilter(const CommandRegistry& registry, QObject* parent)
    : QObject(parent)
    , registry_(registry)
{
    installed = this;
}

PlainKeyFilter::~PlainKeyFilter()
{
    if (installed == this)
        installed = nullptr;
}

bool PlainKeyFilter::offer(QObject* focus, const QWidget* window, const QKeyEvent& key) const
{
    // A key a text field passes on to its parents is still typing.
    if (key.type() != QEvent::KeyPress || takesText(focus))
        return false;
    QList<CommandContext> active;
    if (!key.isAutoRepeat())
        active.append(CommandContext::application);
    QList<CommandKeyScope*> scopes;
    const QWindow* modal = QGuiApplication::modalWindow();
    if (window && (!modal || modal == window->windowHandle()))
        scopes = CommandKeyScope::in(window);
    for (const CommandKeyScope* scope : scopes)
        if (!key.isAutoRepeat() || scope->repeats())
            active.append(scope->contexts());
    const Command* command = registry_.forPlainKey(key.keyCombination(), active, key.isAutoRepeat());
    if (!command)
        return false;
    command->run();
    for (CommandKeyScope* scope : scopes)
        if (scope->contexts().contains(command->context))
            emit scope->ran(command->id);
    return true;
}

bool PlainKeyFilter::offerToInstalled(QObject* focus, const QWidget* window, const QKeyEvent& key)
{
    return installed && installed->offer(focus, window, key);
}

bool PlainKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the window first and then the widget: only the widget's copy counts.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    return offer(QApplication::focusWidget(), static_cast<QWidget*>(watched)->window(),
                 *static_cast<QKeyEvent*>(event));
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

#include "moc_PlainKeyFilter.cpp"
