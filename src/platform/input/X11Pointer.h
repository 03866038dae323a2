#pragma once

#include "platform/input/XcbConnection.h"

#include <QPointF>
#include <optional>

namespace vido {

// The pointer's root position on a connection of its own. Each call sends
// a query and answers with the newest reply at hand, so the caller never
// waits for a busy server; the queries also make the server flush its
// pending output. One thread only.
class X11Pointer {
public:
    std::optional<QPointF> location();

private:
    XcbConnection x_;
    std::optional<unsigned int> pending_;
    std::optional<QPointF> last_;
};

} // namespace vido
