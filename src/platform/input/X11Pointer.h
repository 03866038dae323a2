#pragma once

#include "platform/input/XcbConnection.h"

#include <QPointF>
#include <optional>

namespace vido {

// The pointer's root position on a connection of its own; each query is
// also a request that makes the server flush its pending output.
class X11Pointer {
public:
    std::optional<QPointF> location();

private:
    XcbConnection x_;
};

} // namespace vido
