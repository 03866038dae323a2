#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace vido {

// Runs a body on its own named thread at absolute CLOCK_MONOTONIC deadlines
// (first now, then every period), so a late tick does not shift the rest.
// Destroying it stops the thread after the running body.
class PeriodicThread {
public:
    enum class Priority { normal, interactive };

    // An interactive thread asks for real-time scheduling (ThreadPriority.h).
    PeriodicThread(const char* name, uint64_t periodNanoseconds, std::function<void()> body,
                   Priority priority = Priority::normal);
    ~PeriodicThread();
    PeriodicThread(const PeriodicThread&) = delete;
    PeriodicThread& operator=(const PeriodicThread&) = delete;

private:
    void run(const char* name, uint64_t periodNanoseconds, Priority priority);

    std::function<void()> body_;
    int timer_ = -1;
    int wake_ = -1;
    int poll_ = -1;
    std::thread thread_;
};

} // namespace vido
