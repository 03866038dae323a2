#include "platform/input/X11Pointer.h"

#include <cstdlib>

namespace vido {

std::optional<QPointF> X11Pointer::location()
{
    if (!x_.ok())
        return std::nullopt;
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(x_.get(), xcb_query_pointer(x_.get(), x_.root()), nullptr);
    std::optional<QPointF> point;
    if (reply && reply->same_screen)
        point = QPointF(reply->root_x, reply->root_y);
    std::free(reply);
    return point;
}

} // namespace vido
