#include "platform/input/X11Pointer.h"

#include <cstdlib>
#include <xcb/xcbext.h>

namespace vido {

std::optional<QPointF> X11Pointer::location(uint64_t& at)
{
    if (!x_.ok())
        return std::nullopt;
    xcb_connection_t* c = x_.get();
    const uint64_t now = at;
    if (!pending_) {
        // The first call waits once, so there is a position to start from.
        xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, x_.root()), nullptr);
        if (reply && reply->same_screen)
            last_ = QPointF(reply->root_x, reply->root_y);
        lastSentAt_ = now;
        std::free(reply);
    } else {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(c, *pending_, &reply, &error)) {
            at = lastSentAt_;
            return last_; // the server has not answered the last query yet
        }
        auto* pointer = static_cast<xcb_query_pointer_reply_t*>(reply);
        if (pointer)
            last_ = pointer->same_screen ? std::optional(QPointF(pointer->root_x, pointer->root_y)) : std::nullopt;
        lastSentAt_ = pendingSentAt_;
        std::free(reply);
        std::free(error);
    }
    pending_ = xcb_query_pointer(c, x_.root()).sequence;
    pendingSentAt_ = now;
    xcb_flush(c);
    at = lastSentAt_;
    return last_;
}

} // namespace vido
