#pragma once

#include "commands/CommandRegistry.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>

namespace vido {

// The registry's commands as actions for the menus and windows. Enabled
// states, titles and shortcuts follow what the commands' rules read: every
// change the registry publishes brings them up to date at the end of that
// event-loop turn. An action runs its command through the registry, so
// a command disabled by its rule does nothing even before the next sync.
class MenuCommands : public QObject {
    Q_OBJECT
public:
    explicit MenuCommands(CommandRegistry& registry, QObject* parent = nullptr);

    const CommandRegistry& registry() const { return registry_; }
    // Null for an id the registry does not hold.
    QAction* action(const QString& id) const { return actions_.value(id); }
    QList<QAction*> actions() const; // in registration order
    // Those of the contexts, without the commands of plain keys.
    QList<QAction*> actions(const QList<CommandContext>& contexts) const;

    void sync();

private:
    void scheduleSync();

    const CommandRegistry& registry_;
    QHash<QString, QAction*> actions_;
    bool syncScheduled_ = false;
};

} // namespace vido
