#pragma once

#include "platform/input/SystemCursor.h"

#include <memory>

namespace vido {

// The cursor through XFixes. Its serial is followed by cursor notices, so
// an unchanged cursor costs no request.
std::unique_ptr<SystemCursor> makeX11SystemCursor();

} // namespace vido
