#pragma once

#include <QThreadPool>
#include <atomic>
#include <functional>
#include <future>
#include <memory>

namespace vido {

// Work queued on a pool that its waiters may run themselves. Whoever comes
// first runs it: a thread of the pool, or a waiter that is itself a thread
// of that pool. So no task of a pool waits for work queued behind it, also
// when the pool has a single thread. Work the pool drops unrun (its queue
// cleared as the application ends) ends its waiters with Cancelled.
class PoolJob {
public:
    static std::shared_ptr<PoolJob> start(QThreadPool& pool, std::function<void()> work);

    // Returns once the work has ended; rethrows what it threw.
    void wait();

    explicit PoolJob(QThreadPool& pool, std::function<void()> work);
    PoolJob(const PoolJob&) = delete;
    PoolJob& operator=(const PoolJob&) = delete;

private:
    friend class PoolJobRunner;
    void runIfUnclaimed();
    void abandon();

    QThreadPool& pool_;
    std::function<void()> work_;
    std::atomic<bool> claimed_ = false;
    std::promise<void> promise_;
    std::shared_future<void> done_;
};

} // namespace vido
