#pragma once

#include <QRect>

#include <cstdint>
#include <vector>

namespace vido {

// The X side of a drawing layer over the screen. Without a compositing
// manager there is no translucency: the layer is a window whose bounding
// shape is its drawn pixels, so the screen shows through everywhere else.
// All calls go over the application's own display connection, in order
// with the toolkit's requests.
namespace DrawingLayerWindow {

// Sets the window's bounding shape (which bounds its input too) to the
// rectangles, in window pixels; none makes it invisible. False without X.
bool setShape(uint32_t window, const std::vector<QRect>& rects);
// Replaces the part of the shape within `areas` by `rects` (inside them).
bool reshape(uint32_t window, const std::vector<QRect>& areas, const std::vector<QRect>& rects);
// The window manager's active window; 0 when none is known.
uint32_t activeWindow();
// Asks the window manager to activate `window`, when it still exists and
// does not belong to `ownPid`.
void activateUnlessOwn(uint32_t window, int64_t ownPid);

} // namespace DrawingLayerWindow

} // namespace vido
