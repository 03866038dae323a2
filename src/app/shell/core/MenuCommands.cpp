#include "app/shell/core/MenuCommands.h"

#include <QTimer>

namespace vido {

namespace {

// Plain keys come through the key filter, which skips text fields: as an
// action's shortcut they would take a space or a letter from any control.
QKeySequence actionShortcut(const Command& command)
{
    const QKeySequence shortcut = command.shortcutNow();
    return isPlainKey(shortcut) ? QKeySequence() : shortcut;
}

} // namespace

MenuCommands::MenuCommands(CommandRegistry& registry, QObject* parent)
    : QObject(parent)
    , registry_(registry)
{
    for (const Command& command : registry_.commands()) {
        auto* action = new QAction(command.title, this);
        action->setShortcut(actionShortcut(command));
        connect(action, &QAction::triggered, this, [this, id = command.id] { registry_.run(id); });
        actions_.insert(command.id, action);
    }
    connect(&registry.changes, &ChangeNotifier::changed, this, &MenuCommands::scheduleSync);
    sync();
}

QList<QAction*> MenuCommands::actions() const
{
    QList<QAction*> all;
    for (const Command& command : registry_.commands())
        all.append(actions_.value(command.id));
    return all;
}

QList<QAction*> MenuCommands::actions(const QList<CommandContext>& contexts) const
{
    QList<QAction*> found;
    for (const Command& command : registry_.commands())
        if (contexts.contains(command.context) && !isPlainKey(command.shortcut))
            found.append(actions_.value(command.id));
    return found;
}

void MenuCommands::scheduleSync()
{
    if (syncScheduled_)
        return;
    syncScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        syncScheduled_ = false;
        sync();
    });
}

void MenuCommands::sync()
{
    for (const Command& command : registry_.commands()) {
        QAction* action = actions_.value(command.id);
        action->setEnabled(registry_.reachable(command));
        action->setText(command.titleNow());
        action->setShortcut(actionShortcut(command));
    }
}

} // namespace vido

#include "moc_MenuCommands.cpp"
