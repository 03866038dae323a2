#include "platform/input/X11Pointer.h"

#include <cstdlib>
#include <poll.h>
#include <xcb/xcbext.h>

namespace vido {

namespace {

// A busy server gets this long past the tick to answer, so that the
// answer still arrives in this tick.
constexpr int answerGraceMs = 3;
// A server that stops answering is not asked further.
constexpr size_t mostPending = 32;

} // namespace

void X11Pointer::poll(uint64_t now, const Answer& answer)
{
    if (!x_.ok()) {
        answer(now, std::nullopt);
        return;
    }
    xcb_connection_t* c = x_.get();
    if (!started_) {
        // The first call waits once, so there is a position to start from.
        started_ = true;
        xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, x_.root()), nullptr);
        answer(now, reply && reply->same_screen ? std::optional(QPointF(reply->root_x, reply->root_y)) : std::nullopt);
        std::free(reply);
    } else if (!takeAnswers(answer) && !pending_.empty() && answerArrives()) {
        takeAnswers(answer);
    }
    if (pending_.size() < mostPending) {
        pending_.push_back({xcb_query_pointer(c, x_.root()).sequence, now});
        xcb_flush(c);
    }
}

bool X11Pointer::takeAnswers(const Answer& answer)
{
    bool any = false;
    while (!pending_.empty()) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(x_.get(), pending_.front().sequence, &reply, &error))
            break;
        if (const auto* pointer = static_cast<xcb_query_pointer_reply_t*>(reply)) {
            answer(pending_.front().sentAt,
                   pointer->same_screen ? std::optional(QPointF(pointer->root_x, pointer->root_y)) : std::nullopt);
            any = true;
        }
        std::free(reply);
        std::free(error);
        pending_.pop_front();
    }
    return any;
}

bool X11Pointer::answerArrives()
{
    pollfd socket{xcb_get_file_descriptor(x_.get()), POLLIN, 0};
    return ::poll(&socket, 1, answerGraceMs) > 0;
}

} // namespace vido
