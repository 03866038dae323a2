#pragma once

#include <QString>
#include <optional>

namespace vido {

// While live drawing is on, clicks and keys belong to the drawing and are
// not recorded. Callable from any thread.
namespace LiveDrawingInput {
void setActive(bool active);
// Button and key downs and ups are suppressed; moves, drags and scrolls never.
bool suppresses(bool isButtonOrKey);
} // namespace LiveDrawingInput

// The letter of the live-drawing hot key.
enum class LiveDrawingShortcut { d, f, g };

namespace LiveDrawingShortcuts {
// "D", "F", "G"; nothing for any other text.
std::optional<LiveDrawingShortcut> fromRawValue(const QString& raw);
QString rawValue(LiveDrawingShortcut shortcut);
int64_t keyCode(LiveDrawingShortcut shortcut);
} // namespace LiveDrawingShortcuts

} // namespace vido
