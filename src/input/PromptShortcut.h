#pragma once

#include <cstdint>
#include <optional>

namespace vido {

// The teleprompter's hot keys, in this order.
enum class PromptShortcut { faster, slower, pause };

namespace PromptShortcuts {
inline constexpr PromptShortcut all[] = { PromptShortcut::faster, PromptShortcut::slower, PromptShortcut::pause };
// Up 126, Down 125, Space 49.
int64_t keyCode(PromptShortcut shortcut);
// 3, 4, 5.
int hotKeyID(PromptShortcut shortcut);
std::optional<PromptShortcut> fromHotKeyID(int id);
// Of Shift, Control, Option and Command exactly Option is held, on one of the three keys.
bool matches(int64_t keyCode, uint64_t flags);
} // namespace PromptShortcuts

} // namespace vido
