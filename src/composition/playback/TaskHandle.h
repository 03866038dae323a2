#pragma once

#include <QCoroTask>
#include <coroutine>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace vido {

// A running coroutine that can be asked to stop: the body checks its token
// after every await. Others may wait for its end.
class TaskHandle {
public:
    using Body = std::function<QCoro::Task<>(const std::stop_token&)>;

    TaskHandle() = default;
    // Starts `body` at once; it runs to its first await before this returns.
    static TaskHandle start(Body body);

    explicit operator bool() const { return state_ != nullptr; }
    void cancel() const;
    bool cancelled() const;
    bool finished() const;
    // Returns once the body has ended (at once when there is none).
    QCoro::Task<> wait() const;

    bool operator==(const TaskHandle& other) const { return state_ == other.state_; }

private:
    struct State {
        std::stop_source stop;
        std::stop_token token = stop.get_token();
        bool finished = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    static QCoro::Task<> run(std::shared_ptr<State> state, Body body);

    std::shared_ptr<State> state_;
};

} // namespace vido
