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
    // `at` comes in as the time of this call and goes out as the time the
    // answered query was sent: the position is of that moment, not of now.
    std::optional<QPointF> location(uint64_t& at);

private:
    XcbConnection x_;
    std::optional<unsigned int> pending_;
    uint64_t pendingSentAt_ = 0;
    std::optional<QPointF> last_;
    uint64_t lastSentAt_ = 0;
};

} // namespace vido
