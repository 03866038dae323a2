#pragma once

#include "platform/input/XcbConnection.h"

#include <QPointF>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace vido {

// The pointer's root position on a connection of its own. Each call sends
// a query and hands on the answers at hand, so the caller never waits for
// a busy server; the queries also make the server flush its pending
// output. One thread only.
class X11Pointer {
public:
    using Answer = std::function<void(uint64_t sentAt, std::optional<QPointF> location)>;

    // Sends a query stamped `now` and hands every answer that has come in
    // to `answer`, oldest first, with the time its query was sent: a
    // position is of the moment it was asked for, however late the server
    // answers. The first call waits for its answer.
    void poll(uint64_t now, const Answer& answer);

private:
    struct Query {
        unsigned int sequence = 0;
        uint64_t sentAt = 0;
    };

    // Hands on the answers that have come in; whether there were any.
    bool takeAnswers(const Answer& answer);
    // Whether the server sends something within a short grace.
    bool answerArrives();

    XcbConnection x_;
    bool started_ = false;
    std::deque<Query> pending_;
};

} // namespace vido
