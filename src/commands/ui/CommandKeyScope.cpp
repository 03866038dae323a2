#include "commands/ui/CommandKeyScope.h"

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

} // namespace vido
