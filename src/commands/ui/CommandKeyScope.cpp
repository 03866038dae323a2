#include "commands/ui/CommandKeyScope.h"

#include "commands/CommandIds.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace vido {

namespace {

std::vector<CommandKeyScope*>& allScopes()
{
    static std::vector<CommandKeyScope*> scopes;
    return scopes;
}

} // namespace

CommandKeyScope::CommandKeyScope(QWidget* owner, QList<CommandContext> contexts, bool repeats)
    : QObject(owner)
    , owner_(owner)
    , contexts_(std::move(contexts))
    , repeats_(repeats)
{
    allScopes().push_back(this);
}

CommandKeyScope::~CommandKeyScope()
{
    auto& scopes = allScopes();
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

bool CommandKeyScope::actsIn(const QWidget* window) const
{
    return owner_ && owner_->isVisible() && owner_->window() == window;
}

QList<CommandKeyScope*> CommandKeyScope::in(const QWidget* window)
{
    QList<CommandKeyScope*> found;
    for (CommandKeyScope* scope : allScopes())
        if (scope->actsIn(window))
            found.append(scope);
    return found;
}

void registerSheetKeys(CommandRegistry& registry)
{
    registry.add({.id = CommandIds::confirmSheet,
                  .title = QCoreApplication::translate("CommandKeyScope", "Bestätigen"),
                  .shortcut = QKeySequence(Qt::Key_Return),
                  // The sheet's scope runs it: only the sheet knows what it is for.
                  .run = [] {},
                  .context = CommandContext::sheet});
}

void confirmOnReturn(QWidget* sheet, std::function<void()> confirm)
{
    auto* keys = new CommandKeyScope(sheet, {CommandContext::sheet});
    QObject::connect(keys, &CommandKeyScope::ran, sheet, [confirm = std::move(confirm)](const QString& id) {
        if (id == CommandIds::confirmSheet)
            confirm();
    });
}

} // namespace vido

#include "moc_CommandKeyScope.cpp"
