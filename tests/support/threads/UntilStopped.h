#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace vido::test {

// Blocks until `stop` is requested, as long work does that only a stop ends.
inline void waitUntilStopped(std::stop_token stop)
{
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    never.wait(lock, stop, [] { return false; });
}

} // namespace vido::test
