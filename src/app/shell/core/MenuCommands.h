#pragma once

#include "app/shell/core/CommandRegistry.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>

namespace vido {

// The registry's commands as actions for the menus and windows. Enabled
// states, titles and shortcuts follow the session and the preview settings:
// every published change brings them up to date at the end of that
// event-loop turn.
class MenuCommands : public QObject {
    Q_OBJECT
public:
    MenuCommands(const CommandRegistry& registry, ShellEditorSession& editor, ShellPreviewSettings& preview,
                 QObject* parent = nullptr);

    // Null for an id the registry does not hold.
    QAction* action(const QString& id) const { return actions_.value(id); }
    QList<QAction*> actions() const; // in registration order

    void sync();

private:
    void scheduleSync();

    const CommandRegistry& registry_;
    CommandContext context_;
    QHash<QString, QAction*> actions_;
    bool syncScheduled_ = false;
};

} // namespace vido
