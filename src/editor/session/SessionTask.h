#pragma once

#include <memory>
#include <stop_token>

namespace vido {

// The handle of one running background job of the session: the flag its
// coroutine checks after every await, and a stop request that reaches work
// on other threads. Empty when no such job runs.
struct SessionTask {
    std::shared_ptr<bool> cancelled;
    std::stop_source stop{std::nostopstate};

    static SessionTask start() { return {std::make_shared<bool>(false), std::stop_source()}; }
    bool running() const { return cancelled && !*cancelled; }
    void cancel()
    {
        if (cancelled)
            *cancelled = true;
        stop.request_stop();
    }
};

} // namespace vido
