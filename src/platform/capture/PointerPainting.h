#pragma once

#include "platform/capture/CapturedFrame.h"

#include <cstdint>

namespace vido {

// Draws a premultiplied ARGB cursor image with its top-left corner at (x, y)
// of the frame, clipped to the frame.
void blendCursor(CapturedFrame& frame, const uint32_t* argb, int width, int height, int x, int y);

// The press marker: a grey ring around (x, y) that fades out over
// `clickRingSeconds` of `age`.
inline constexpr double clickRingSeconds = 0.4;
void drawClickRing(CapturedFrame& frame, double x, double y, double age);

// While the user draws on the screen the presses belong to the drawing and
// get no ring. Callable from any thread.
void setClickRingsPaused(bool paused);
bool clickRingsPaused();

} // namespace vido
