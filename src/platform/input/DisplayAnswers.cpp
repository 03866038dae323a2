#include "platform/input/DisplayAnswers.h"

#include <cstdlib>
#include <xcb/xcbext.h>

namespace vido {

bool DisplayAnswers::answeredLastQuestion()
{
    xcb_connection_t* connection = connection_.get();
    if (!connection || xcb_connection_has_error(connection))
        return true;
    if (asked_) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(connection, *asked_, &reply, &error))
            return false;
        std::free(reply);
        std::free(error);
    }
    asked_ = xcb_get_input_focus(connection).sequence;
    xcb_flush(connection);
    return true;
}

} // namespace vido
