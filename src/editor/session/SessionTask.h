#pragma once

#include "base/PoolThreads.h"

#include <memory>
#include <stop_token>

namespace vido {

// The handle of one running background job of the session: the flag its
// coroutine checks after every await, and a stop request that reaches work
// on other threads. Empty when no such job runs. The application's end
// stops it too, while a copy of the handle lives (its coroutine keeps one),
// so a quit does not wait for a transcription or a scan to end by itself.
struct SessionTask {
    std::shared_ptr<bool> cancelled;
    std::stop_source stop{std::nostopstate};
    std::shared_ptr<void> closing;

    static SessionTask start()
    {
        struct Forward {
            std::stop_source stop;
            void operator()() { stop.request_stop(); }
        };
        std::stop_source stop;
        auto closing = std::make_shared<std::stop_callback<Forward>>(applicationClosing(), Forward{stop});
        return {std::make_shared<bool>(false), std::move(stop), std::move(closing)};
    }
    bool running() const { return cancelled && !*cancelled; }
    void cancel()
    {
        if (cancelled)
            *cancelled = true;
        stop.request_stop();
    }
};

} // namespace vido
