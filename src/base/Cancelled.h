#pragma once

#include <exception>
#include <stop_token>

namespace vido {

// The end of work whose requester stopped waiting for it. Background work
// tests its stop token where it may stop and throws this; callers that asked
// for the stop catch it, nobody shows it.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

inline void throwIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw Cancelled();
}

} // namespace vido
