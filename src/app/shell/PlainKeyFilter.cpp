#include "app/shell/PlainKeyFilter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vido {

namespace {

bool typesText(const QWidget* widget)
{
    if (!widget)
        return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

} // namespace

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
    if (typesText(QApplication::focusWidget()))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence sequence(key->keyCombination());
    const Command* command = registry_.forPlainKey(sequence, context_);
    if (!command)
        return false;
    command->run();
    return true;
}

} // namespace vido
