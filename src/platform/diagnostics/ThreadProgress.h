#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace vido {

// What the kernel tells of one thread's scheduling, in milliseconds.
struct ThreadProgress {
    std::int64_t running = 0; // on a processor
    std::int64_t waited = 0; // runnable, waiting for a processor; counted once it runs again
    bool runnable = false; // running or waiting to run, not blocked in a call

    // None where the kernel keeps no schedstat (or the thread is gone).
    static std::optional<ThreadProgress> of(pid_t thread);

    // The part of `wall` milliseconds between `before` and `after` that was
    // the thread's own: computing or blocked in a call. Time it waited for
    // a processor is not: the kernel counts such a wait only once the thread
    // runs again, so a thread that stayed runnable and hardly ran was
    // waiting all along.
    static std::int64_t ownMilliseconds(const ThreadProgress& before, const ThreadProgress& after, std::int64_t wall);
};

} // namespace vido
