#include "composition/playback/TaskHandle.h"

#include <QTimer>

namespace vido {

TaskHandle TaskHandle::start(Body body)
{
    TaskHandle handle;
    handle.state_ = std::make_shared<State>();
    run(handle.state_, std::move(body)); // detached: the frame frees itself at its end
    return handle;
}

QCoro::Task<> TaskHandle::run(std::shared_ptr<State> state, Body body)
{
    // The body lives in this frame: a lambda coroutine refers to its closure.
    const Body keep = std::move(body);
    try {
        co_await keep(state->token);
    } catch (...) {
        // Bodies report their own failures; what is left is a stop.
    }
    state->finished = true;
    for (const std::coroutine_handle<> waiter : std::exchange(state->waiters, {}))
        QTimer::singleShot(0, [waiter] { waiter.resume(); });
}

void TaskHandle::cancel() const
{
    if (state_)
        state_->stop.request_stop();
}

bool TaskHandle::cancelled() const { return state_ && state_->stop.stop_requested(); }

bool TaskHandle::finished() const { return !state_ || state_->finished; }

QCoro::Task<> TaskHandle::wait() const
{
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const { return !state || state->finished; }
        void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
        void await_resume() const { }
    };
    Awaiter end{state_};
    co_await end;
}

} // namespace vido
