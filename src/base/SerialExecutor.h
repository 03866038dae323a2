#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace vido {

// One worker thread that runs tasks in the order they were posted: the
// serial queues and actors of the system (input sampling, export reader, …).
class SerialExecutor {
public:
    explicit SerialExecutor(const char* name = "serial");
    ~SerialExecutor(); // runs what is queued, then joins
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    void post(std::function<void()> task);

    // Runs `task` on the worker and hands its result (or exception) back.
    template <class F> auto submit(F task) -> std::future<decltype(task())>
    {
        using R = decltype(task());
        auto packaged = std::make_shared<std::packaged_task<R()>>(std::move(task));
        auto future = packaged->get_future();
        post([packaged] { (*packaged)(); });
        return future;
    }

    // Blocks until every task posted before this call has run.
    void waitUntilIdle();
    bool isCurrentThread() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace vido
