#include "app/shell/core/MenuCommands.h"

#include <QTimer>

namespace vido {

MenuCommands::MenuCommands(const CommandRegistry& registry, ShellEditorSession& editor,
                           ShellPreviewSettings& preview, QObject* parent)
    : QObject(parent)
    , registry_(registry)
    , context_{editor, preview}
{
    for (const Command& command : registry_.commands()) {
        auto* action = new QAction(command.title, this);
        action->setShortcut(command.shortcut);
        connect(action, &QAction::triggered, this, [run = command.run] { run(); });
        actions_.insert(command.id, action);
    }
    connect(&editor.changes, &ChangeNotifier::changed, this, &MenuCommands::scheduleSync);
    connect(&preview.changes, &ChangeNotifier::changed, this, &MenuCommands::scheduleSync);
    sync();
}

QList<QAction*> MenuCommands::actions() const
{
    QList<QAction*> all;
    for (const Command& command : registry_.commands())
        all.append(actions_.value(command.id));
    return all;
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
        action->setEnabled(command.isEnabled(context_));
        action->setText(command.titleIn(context_));
        action->setShortcut(command.shortcutIn(context_));
    }
}

} // namespace vido
