#include "input/PromptShortcut.h"

#include "platform/input/KeyCodes.h"

namespace vido::PromptShortcuts {

int64_t keyCode(PromptShortcut shortcut)
{
    switch (shortcut) {
    case PromptShortcut::faster: return 126;
    case PromptShortcut::slower: return 125;
    case PromptShortcut::pause: return 49;
    }
    return 49;
}

int hotKeyID(PromptShortcut shortcut) { return int(shortcut) + 3; }

std::optional<PromptShortcut> fromHotKeyID(int id)
{
    if (id < 3 || id > 5)
        return std::nullopt;
    return PromptShortcut(id - 3);
}

bool matches(int64_t code, uint64_t flags)
{
    constexpr uint64_t mask = ModifierFlag::shift | ModifierFlag::control | ModifierFlag::option | ModifierFlag::command;
    return (flags & mask) == ModifierFlag::option && (code == 126 || code == 125 || code == 49);
}

} // namespace vido::PromptShortcuts
