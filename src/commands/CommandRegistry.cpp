#include "commands/CommandRegistry.h"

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

bool CommandRegistry::run(const QString& id) const
{
    const Command* command = find(id);
    if (!command || !reachable(*command))
        return false;
    command->run();
    return true;
}

const Command* CommandRegistry::forPlainKey(QKeyCombination key, const QList<CommandContext>& active,
                                            bool autoRepeat) const
{
    // The keypad's arrows are the arrows, and its Enter is Return.
    const Qt::Key pressed = key.key() == Qt::Key_Enter ? Qt::Key_Return : key.key();
    const QKeySequence sequence(QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, pressed));
    if (!isPlainKey(sequence))
        return nullptr;
    for (const Command& command : commands_)
        if (active.contains(command.context) && (!autoRepeat || command.repeats) && command.shortcutNow() == sequence
            && reachable(command))
            return &command;
    return nullptr;
}

void CommandRegistry::coverWhile(const QList<CommandContext>& contexts, std::function<bool()> covered)
{
    covers_.append({contexts, std::move(covered)});
}

bool CommandRegistry::reachable(const Command& command) const
{
    for (const Cover& cover : covers_)
        if (cover.contexts.contains(command.context) && cover.covered())
            return false;
    return command.isEnabled();
}

bool isPlainKey(const QKeySequence& key)
{
    if (key.count() != 1)
        return false;
    const Qt::KeyboardModifiers modifiers = key[0].keyboardModifiers();
    return !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace vido
