#pragma once

#include <QSemaphore>
#include <QThreadPool>
#include <memory>

namespace vido::test {

// Keeps every thread of a pool waiting until release() or the end of scope,
// so work started meanwhile is seen still running: work that ends before its
// caller awaits it would otherwise finish within the call that started it.
// The end of scope waits until every held thread has left; the semaphores
// are shared with those threads, as a release may still touch its semaphore
// after the thread it woke has gone on.
class HeldPool {
public:
    explicit HeldPool(QThreadPool& pool)
        : threads_(pool.maxThreadCount())
        , held_(threads_)
    {
        for (int i = 0; i < threads_; ++i)
            pool.start([gates = gates_] {
                gates->parked.release();
                gates->released.acquire();
                gates->left.release();
            });
        gates_->parked.acquire(threads_);
    }
    ~HeldPool()
    {
        release();
        gates_->left.acquire(held_);
    }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;

    void release()
    {
        gates_->released.release(threads_);
        threads_ = 0;
    }

private:
    struct Gates {
        QSemaphore parked;
        QSemaphore released;
        QSemaphore left;
    };

    std::shared_ptr<Gates> gates_ = std::make_shared<Gates>();
    int threads_;
    const int held_;
};

} // namespace vido::test
