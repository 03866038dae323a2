#pragma once

#include "platform/input/WindowServer.h"

#include <memory>

namespace vido {

// The window list of the X display: EWMH properties where a window manager
// sets them, the window tree and input focus otherwise.
std::unique_ptr<WindowServer> makeX11WindowServer();

} // namespace vido
