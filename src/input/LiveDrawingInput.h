#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vido {

// While live drawing is on, clicks and keys belong to the drawing and are
// not recorded. Callable from any thread.
//
// Recorded input arrives a few milliseconds after it happened, often after
// the Escape or hot key it carries has closed the layer: an event is judged
// by when it happened, in milliseconds of CLOCK_MONOTONIC (the clock of the
// X server's event times), against when the layer was open.
namespace LiveDrawingInput {
// Drawing begins or ends at `atMs`; without it, now.
void setActive(bool active, uint64_t atMs);
void setActive(bool active);
// Button and key downs and ups are suppressed; moves, drags and scrolls
// never. With `eventMs`, when the event happened lies in the last time the
// layer was open; without it, the layer is open now.
bool suppresses(bool isButtonOrKey, uint64_t eventMs);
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
