#pragma once

#include <QDateTime>
#include <chrono>
#include <functional>
#include <memory>

namespace vido {

// The waits and the wall time of the autosave, so tests can drive them.
class AutosaveClock {
public:
    // A pending wait; destroying it cancels the wait.
    class Timer {
    public:
        virtual ~Timer() = default;
    };

    virtual ~AutosaveClock() = default;

    // Monotonic, precise timers on the main thread and the system's time.
    static AutosaveClock& real();

    virtual QDateTime now() const = 0;
    // Calls `fire` once on the main thread after `delay`, unless cancelled.
    virtual std::unique_ptr<Timer> after(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
};

} // namespace vido
