#pragma once

#include <QMargins>

#include <cstdint>
#include <optional>

namespace vido {

// Asks the window manager to keep the window above the others on every
// desktop and out of the taskbar and pager (_NET_WM_STATE ABOVE, STICKY,
// SKIP_TASKBAR, SKIP_PAGER; _NET_WM_DESKTOP all). Once before the window is mapped and once
// after, since toolkits rewrite the property as they map. False when the
// display cannot be reached.
bool keepFloatingPanelStates(uint32_t window);
// The same with _NET_WM_STATE_BELOW in place of ABOVE: under the normal
// windows, above the desktop's own.
bool keepBelowStates(uint32_t window);
// Asks the window manager for a panel without a title bar that can be
// moved but not resized, maximised, minimised or closed: a splash window
// (openbox draws it without a frame and offers moving alone) whose Motif
// hints ask for a border and moving alone (for window managers that honour
// them). The panel moves by its own handle. Only before the window is
// mapped; a toolkit rewrites both when its window flags change. False when
// the display cannot be reached.
bool keepPanelFunctionsToMoving(uint32_t window);
// Clears the input shape of the window and of the frame a window manager
// put around it, so that clicks reach what lies beneath: a toolkit's
// click-through reaches its own window only. False when the display cannot
// be reached.
bool passClicksThrough(uint32_t window);
// The decorations the window manager will put around a window not yet
// mapped (_NET_REQUEST_FRAME_EXTENTS), waiting up to half a second for its
// answer. None without a window manager that answers.
std::optional<QMargins> frameExtents(uint32_t window);

} // namespace vido
