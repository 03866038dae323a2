#include "app/shell/PlainKeyFilter.h"

#include "editor/timeline/base/TimelineShortcutHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vido {

PlainKeyFilter::PlainKeyFilter(const CommandRegistry& registry, CommandContext context, QObject* parent)
    : QObject(parent)
    , registry_(registry)
    , context_(context)
{
}

bool PlainKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the window first and then the widget: only the widget's copy counts.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key a text field passes on to its parents is still typing.
    QWidget* focus = QApplication::focusWidget();
    if (takesText(focus))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (TimelineShortcutHost::offer(focus, static_cast<QWidget*>(watched)->window()->windowHandle(), *key))
        return true;
    const QKeySequence sequence(key->keyCombination());
    const Command* command = registry_.forPlainKey(sequence, context_);
    if (!command)
        return false;
    command->run();
    return true;
}

} // namespace vido
