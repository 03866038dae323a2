#pragma once

#include "input/InputRecorderGeometry.h"
#include "input/types/InputRecording.h"
#include "platform/a11y/AccessibilityFocus.h"

namespace vido::KeyboardFocus {

using Reading = FocusReading;

// The part of a protected field inside the captured area; nothing for a
// field that is not protected or lies outside.
std::optional<TypingFocus> protectedSample(const Reading& reading, const InputRecorderGeometry& geometry,
                                           const QRectF& capture, double seconds);
// The caret, or the middle of the field when no caret bounds are known;
// nothing for a protected field or one outside the captured area.
std::optional<TypingFocus> caretSample(const Reading& reading, const InputRecorderGeometry& geometry,
                                       const QRectF& capture, double seconds);

} // namespace vido::KeyboardFocus
