#include "app/shell/core/CommandRegistry.h"

namespace vido {

bool CommandRegistry::add(Command command)
{
    if (find(command.id))
        return false;
    commands_.append(std::move(command));
    return true;
}

const Command* CommandRegistry::find(const QString& id) const
{
    for (const Command& command : commands_)
        if (command.id == id)
            return &command;
    return nullptr;
}

const Command* CommandRegistry::forPlainKey(const QKeySequence& key, const CommandContext& context) const
{
    if (!isPlainKey(key))
        return nullptr;
    for (const Command& command : commands_)
        if (command.shortcutIn(context) == key && command.isEnabled(context))
            return &command;
    return nullptr;
}

bool isPlainKey(const QKeySequence& key)
{
    if (key.count() != 1)
        return false;
    const Qt::KeyboardModifiers modifiers = key[0].keyboardModifiers();
    return !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace vido
